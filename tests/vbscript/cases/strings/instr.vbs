WScript.Echo InStr("abcabc", "c") ' expect: 3
WScript.Echo InStr(4, "abcabc", "c") ' expect: 6
WScript.Echo InStr(3, "abcabc", "ab") ' expect: 4
WScript.Echo InStr("abc", "") ' expect: 1
WScript.Echo InStr("", "a"), InStr("abc", "d") ' expect: 0 0
WScript.Echo InStr(10, "abc", "a") ' expect: 0
WScript.Echo InStr(1, "ABC", "b", 1), InStr(1, "ABC", "b", 0) ' expect: 2 0
WScript.Echo InStr(1, "ABC", "b", vbTextCompare), InStr(1, "ABC", "b", vbBinaryCompare) ' expect: 2 0
WScript.Echo InStr("ABC", "b") ' expect: 0
WScript.Echo IsNull(InStr(Null, "a")), IsNull(InStr("a", Null)) ' expect: True True
WScript.Echo InStr(12345, 34) ' expect: 3
