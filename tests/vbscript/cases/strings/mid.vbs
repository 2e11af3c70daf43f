WScript.Echo Mid("abcdef", 2, 3) ' expect: bcd
WScript.Echo Mid("abcdef", 4) ' expect: def
WScript.Echo "[" & Mid("abc", 5) & "]" ' expect: []
WScript.Echo Mid("abc", 2, 100) ' expect: bc
WScript.Echo Mid("abc", 3, 1) ' expect: c
WScript.Echo "[" & Mid("abc", 1, 0) & "]" ' expect: []
WScript.Echo IsNull(Mid(Null, 1)) ' expect: True
