Dim a()
WScript.Echo IsArray(a) ' expect: True
WScript.Echo UBound(a) ' expect runtime error line 3: 9 Subscript out of range
