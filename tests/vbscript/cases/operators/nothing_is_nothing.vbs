Dim a
Set a = Nothing
WScript.Echo Nothing Is Nothing, a Is Nothing ' expect: True True
WScript.Echo IsObject(a) ' expect: True
