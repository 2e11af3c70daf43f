Dim m(4, 0, 2)
Dim d
For d = 1 To 3
    WScript.Echo d, LBound(m, d), UBound(m, d)
Next
' expect: 1 0 4
' expect: 2 0 0
' expect: 3 0 2
