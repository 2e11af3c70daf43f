Class Box
    Public V
End Class
Dim a, b, c
Set a = New Box
Set b = a
Set c = New Box
WScript.Echo a Is b ' expect: True
WScript.Echo a Is c ' expect: False
WScript.Echo a Is Nothing ' expect: False
Set a = Nothing
WScript.Echo a Is Nothing ' expect: True
WScript.Echo b Is Nothing ' expect: False
