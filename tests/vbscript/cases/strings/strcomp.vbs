WScript.Echo StrComp("a", "b"), StrComp("b", "a"), StrComp("a", "a") ' expect: -1 1 0
WScript.Echo StrComp("A", "a") ' expect: -1
WScript.Echo StrComp("A", "a", 1), StrComp("A", "a", vbTextCompare) ' expect: 0 0
WScript.Echo StrComp("abc", "ab") ' expect: 1
WScript.Echo StrComp("10", "9") ' expect: -1
WScript.Echo StrComp("", "") ' expect: 0
WScript.Echo IsNull(StrComp(Null, "a")) ' expect: True
