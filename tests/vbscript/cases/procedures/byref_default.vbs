Sub Inc(n)
    n = n + 1
End Sub
Sub IncByVal(ByVal n)
    n = n + 1
End Sub
Sub IncByRef(ByRef n)
    n = n + 1
End Sub
Dim x
x = 1
Inc x
WScript.Echo x ' expect: 2
Call Inc(x)
WScript.Echo x ' expect: 3
IncByVal x
WScript.Echo x ' expect: 3
IncByRef x
WScript.Echo x ' expect: 4
