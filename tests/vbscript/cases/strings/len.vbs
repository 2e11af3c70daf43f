Dim e
WScript.Echo Len("abc"), Len(""), Len(e) ' expect: 3 0 0
WScript.Echo Len(123), Len(-12.5) ' expect: 3 5
WScript.Echo IsNull(Len(Null)) ' expect: True
WScript.Echo Len("a b ") ' expect: 4
