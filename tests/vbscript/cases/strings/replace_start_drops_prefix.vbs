' With a start position the result begins at that position.
WScript.Echo Replace("abcabc", "b", "x", 3) ' expect: caxc
WScript.Echo Replace("abcabc", "a", "", 2) ' expect: bcbc
WScript.Echo Replace("aaaa", "a", "b", 2, 1) ' expect: baa
