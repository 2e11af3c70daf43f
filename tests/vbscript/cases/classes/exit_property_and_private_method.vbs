Class Calc
    Private Function Square(n)
        Square = n * n
    End Function
    Public Property Get Describe(n)
        Describe = "small"
        If Square(n) < 100 Then Exit Property
        Describe = "big"
    End Property
End Class
Dim c
Set c = New Calc
WScript.Echo c.Describe(3), c.Describe(20) ' expect: small big
