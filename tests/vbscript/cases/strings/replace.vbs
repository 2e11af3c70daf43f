WScript.Echo Replace("aaa", "a", "b") ' expect: bbb
WScript.Echo Replace("a-b-c", "-", "") ' expect: abc
WScript.Echo Replace("abab", "ab", "abab") ' expect: abababab
WScript.Echo Replace("abc", "", "x") ' expect: abc
WScript.Echo Replace("aaaa", "a", "b", 1, 2) ' expect: bbaa
WScript.Echo Replace("ABab", "a", "x") ' expect: ABxb
WScript.Echo Replace("ABab", "a", "x", 1, -1, 1) ' expect: xBxb
WScript.Echo Replace("ABab", "a", "x", 1, -1, vbTextCompare) ' expect: xBxb
WScript.Echo Replace(12321, 2, 9) ' expect: 19391
