Class Thing
End Class
Dim o
WScript.Echo IsObject(o) ' expect: False
Set o = Nothing
WScript.Echo IsObject(o), o Is Nothing ' expect: True True
Set o = New Thing
WScript.Echo o Is Nothing ' expect: False
