Dim s
s = "abcdef"
WScript.Echo Mid(s, Len(s)) ' expect: f
WScript.Echo "[" & Mid(s, Len(s) + 1) & "]" ' expect: []
WScript.Echo Right(s, Len(s) - 2) ' expect: cdef
WScript.Echo Left(s, InStr(s, "d") - 1) ' expect: abc
