Dim s
s = Split("a,b,c", ",", 1)
WScript.Echo UBound(s), s(0) ' expect: 0 a,b,c
WScript.Echo Replace("aaa", "a", "b", 1, 0) ' expect: aaa
WScript.Echo Replace("aaa", "a", "b", 1, 5) ' expect: bbb
