Dim s
s = Split("a,b,c", ",")
WScript.Echo UBound(s), s(0), s(1), s(2) ' expect: 2 a b c
s = Split("a,b,c", ",", 2)
WScript.Echo UBound(s), s(1) ' expect: 1 b,c
s = Split("a b  c")
WScript.Echo UBound(s), "[" & s(2) & "]", s(3) ' expect: 3 [] c
s = Split("a--b--c", "--")
WScript.Echo UBound(s), s(2) ' expect: 2 c
s = Split("aXbxc", "x", -1, 1)
WScript.Echo UBound(s), s(1) ' expect: 2 b
s = Split("abc", ",")
WScript.Echo UBound(s), s(0) ' expect: 0 abc
s = Split("a,", ",")
WScript.Echo UBound(s), "[" & s(1) & "]" ' expect: 1 []
WScript.Echo LBound(Split("x,y", ",")) ' expect: 0
