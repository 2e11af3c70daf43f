Option Explicit
Dim g
Sub Work()
    Dim ok
    ok = 1
    g = ok
    notDeclared = 2 ' expect runtime error line 7: 500 Variable is undefined
End Sub
Work
