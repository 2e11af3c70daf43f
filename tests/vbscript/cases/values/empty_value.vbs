Dim x
WScript.Echo IsEmpty(x) ' expect: True
WScript.Echo x + 1 ' expect: 1
WScript.Echo "[" & x & "]" ' expect: []
WScript.Echo x = 0, x = "" ' expect: True True
WScript.Echo x * 5 ' expect: 0
WScript.Echo Len(x) ' expect: 0
x = 5
WScript.Echo IsEmpty(x) ' expect: False
x = Empty
WScript.Echo IsEmpty(x), TypeName(x) ' expect: True Empty
