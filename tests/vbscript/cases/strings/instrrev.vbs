WScript.Echo InStrRev("abcabc", "c") ' expect: 6
WScript.Echo InStrRev("abcabc", "c", 5) ' expect: 3
WScript.Echo InStrRev("abcabc", "x") ' expect: 0
WScript.Echo InStrRev("abcabc", "ab") ' expect: 4
WScript.Echo InStrRev("ABCabc", "C", -1, 1) ' expect: 6
WScript.Echo InStrRev("ABCabc", "C", -1, 0) ' expect: 3
WScript.Echo InStrRev("a.b.c", ".") ' expect: 4
