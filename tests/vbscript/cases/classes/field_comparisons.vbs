' A class's own variable compared inside a method: whole numbers are compared directly, every
' other value as the general operators compare it, and an object field is no number.
Class Counter
    Public Value

    Public Function Above(n)
        Above = Value > n
    End Function

    Public Function Wraps()
        If Value > 1000 Then Wraps = "wraps" Else Wraps = "stays"
    End Function
End Class

Dim c
Set c = New Counter
WScript.Echo c.Above(0), c.Wraps() ' expect: False stays
c.Value = 1001
WScript.Echo c.Above(1000), c.Wraps() ' expect: True wraps
c.Value = CLng(70000)
WScript.Echo c.Above(69999), c.Wraps() ' expect: True wraps
c.Value = "999"
WScript.Echo c.Above(998), c.Wraps() ' expect: True stays
c.Value = 1000.5
WScript.Echo c.Above(1000), c.Wraps() ' expect: True wraps
c.Value = Null
WScript.Echo IsNull(c.Above(1)), c.Wraps() ' expect: True stays
Set c.Value = New Counter
WScript.Echo c.Wraps() ' expect runtime error line 11: 438 Object doesn't support this property or method
