Class Counter
    Public N
End Class
Sub Bump(ByVal c)
    c.N = c.N + 1
End Sub
Sub Replace_It(c)
    Set c = New Counter
    c.N = 100
End Sub
Sub Replace_Copy(ByVal c)
    Set c = New Counter
    c.N = 200
End Sub
Dim k
Set k = New Counter
k.N = 1
Bump k
WScript.Echo k.N ' expect: 2
Replace_Copy k
WScript.Echo k.N ' expect: 2
Replace_It k
WScript.Echo k.N ' expect: 100
