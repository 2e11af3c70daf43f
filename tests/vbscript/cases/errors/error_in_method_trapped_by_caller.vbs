Class Risky
    Public Function Divide(a, b)
        Divide = a / b
    End Function
End Class
Dim r, v
Set r = New Risky
On Error Resume Next
v = r.Divide(1, 0)
WScript.Echo Err.Number, IsEmpty(v) ' expect: 11 True
Err.Clear
v = r.Divide(6, 3)
WScript.Echo Err.Number, v ' expect: 0 2
