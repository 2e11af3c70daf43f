WScript.Echo 7 Mod 3 ' expect: 1
WScript.Echo -7 Mod 3 ' expect: -1
WScript.Echo 7 Mod -3 ' expect: 1
WScript.Echo -7 Mod -3 ' expect: -1
WScript.Echo 5.5 Mod 2 ' expect: 0
WScript.Echo 4.5 Mod 3 ' expect: 1
WScript.Echo 6.7 Mod 4 ' expect: 3
WScript.Echo 10 Mod 2.5 ' expect: 0
WScript.Echo 0 Mod 5 ' expect: 0
' Through variables, as loops compute it: the remainder keeps its operands' type.
Dim a, b, r
a = CInt(-32768)
b = CInt(-1)
r = a Mod b
WScript.Echo TypeName(r), r ' expect: Integer 0
a = CInt(-7)
b = CInt(3)
r = a Mod b
WScript.Echo TypeName(r), r ' expect: Integer -1
b = 40000
r = a Mod b
WScript.Echo TypeName(r), r ' expect: Long -7
a = 100000
b = CInt(7)
r = (a + 0) Mod b
WScript.Echo TypeName(r), r ' expect: Long 5
