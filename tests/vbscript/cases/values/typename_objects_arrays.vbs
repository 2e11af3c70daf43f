Class Widget
End Class
Dim a(2), w
Set w = New Widget
WScript.Echo TypeName(Nothing) ' expect: Nothing
WScript.Echo TypeName(a) ' expect: Variant()
WScript.Echo TypeName(Array()) ' expect: Variant()
WScript.Echo TypeName(w) ' expect: Widget
WScript.Echo TypeName(a(0)) ' expect: Empty
