Class Calc
    Private Function Square(n)
        Square = n * n
    End Function
End Class
Dim c
Set c = New Calc
WScript.Echo c.Square(2) ' expect runtime error line 8: 438 Object doesn't support this property or method
