Class Empty_Class
End Class
Dim o
Set o = New Empty_Class
o.Launch ' expect runtime error line 5: 438 Object doesn't support this property or method
