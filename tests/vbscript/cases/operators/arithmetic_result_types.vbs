WScript.Echo TypeName(1 + 1) ' expect: Integer
WScript.Echo 32767 + 1, TypeName(32767 + 1) ' expect: 32768 Long
WScript.Echo 200 * 200, TypeName(200 * 200) ' expect: 40000 Long
WScript.Echo TypeName(-32767 - 2) ' expect: Long
WScript.Echo 2147483647 + 1, TypeName(2147483647 + 1) ' expect: 2147483648 Double
WScript.Echo TypeName(65536 * 65536) ' expect: Double
WScript.Echo TypeName(4 / 2) ' expect: Double
WScript.Echo TypeName(7 \ 2) ' expect: Integer
WScript.Echo TypeName(100000 \ 3) ' expect: Long
WScript.Echo TypeName(7 Mod 2) ' expect: Integer
WScript.Echo TypeName(2 ^ 2) ' expect: Double
WScript.Echo TypeName(1 + 1.5) ' expect: Double
WScript.Echo True + True, TypeName(True + True) ' expect: -2 Integer
WScript.Echo TypeName("1" + 2) ' expect: Double
