Class Vault
    Private secret
    Public Sub SetIt(v)
        secret = v
    End Sub
    Public Function Peek()
        Peek = secret
    End Function
End Class
Dim v
Set v = New Vault
v.SetIt "gold"
WScript.Echo v.Peek() ' expect: gold
WScript.Echo v.secret ' expect runtime error line 14: 438 Object doesn't support this property or method
