Class Box
    Public V
End Class
Dim a, b
Set a = New Box
Set b = a
b.V = 5
WScript.Echo a.V ' expect: 5
Dim arr(1)
Set arr(0) = a
arr(0).V = 9
WScript.Echo a.V ' expect: 9
