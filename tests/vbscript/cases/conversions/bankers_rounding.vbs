WScript.Echo CInt(2.5), CInt(3.5) ' expect: 2 4
WScript.Echo CInt(-2.5), CInt(-3.5) ' expect: -2 -4
WScript.Echo CInt(0.5), CInt(1.5) ' expect: 0 2
WScript.Echo CInt(2.6), CInt(-2.4) ' expect: 3 -2
WScript.Echo CInt("7.5") ' expect: 8
WScript.Echo CLng(4.5), CLng(5.5) ' expect: 4 6
WScript.Echo CByte(2.5), CByte(3.5) ' expect: 2 4
WScript.Echo CInt(-32768.5) ' expect: -32768
