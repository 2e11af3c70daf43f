' Each shape of argument handed to a ByRef and to a ByVal parameter, from one call site each.
Sub Twice(n)
    n = n * 2
End Sub
Sub TwiceByVal(ByVal n)
    n = n * 2
End Sub
Dim g, arr(2)
g = 3
arr(1) = 5
Sub FromProcedure()
    Dim x
    x = 4
    Twice x
    TwiceByVal x
    WScript.Echo x ' expect: 8
    Twice g
    TwiceByVal g
    WScript.Echo g ' expect: 6
    Twice arr(1)
    TwiceByVal arr(1)
    WScript.Echo arr(1) ' expect: 10
    Twice (x)
    Twice x + 0
    Call Twice((g))
    WScript.Echo x, g ' expect: 8 6
End Sub
FromProcedure
' A literal handed to a ByRef parameter is the callee's own copy, every time.
Function Echoed(s)
    s = s & "?"
    Echoed = s
End Function
Dim i, said
For i = 1 To 3
    said = said & Echoed("a")
Next
WScript.Echo said ' expect: a?a?a?
WScript.Echo Echoed("a"), Echoed("a") ' expect: a? a?
' The result of a call and a member's value are temporaries.
Function Seven()
    Seven = 7
End Function
Class Box
    Public V
End Class
Dim b
Set b = New Box
b.V = 2
Twice Seven()
Twice b.V
WScript.Echo b.V ' expect: 2
