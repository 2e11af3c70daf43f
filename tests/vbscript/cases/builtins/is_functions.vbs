Class Thing
End Class
Dim e, o
Set o = New Thing
WScript.Echo IsEmpty(e), IsEmpty(0), IsEmpty("") ' expect: True False False
WScript.Echo IsNull(Null), IsNull(e), IsNull("") ' expect: True False False
WScript.Echo IsObject(o), IsObject(Nothing), IsObject(1) ' expect: True True False
WScript.Echo IsArray(Array()), IsArray(o) ' expect: True False
WScript.Echo IsDate(DateSerial(2020, 1, 1)), IsDate("hello"), IsDate("") ' expect: True False False
