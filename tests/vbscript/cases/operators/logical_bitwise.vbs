WScript.Echo 12 And 10 ' expect: 8
WScript.Echo 12 Or 3 ' expect: 15
WScript.Echo 12 Xor 10 ' expect: 6
WScript.Echo Not 0 ' expect: -1
WScript.Echo Not 5 ' expect: -6
WScript.Echo 5 Eqv 3 ' expect: -7
WScript.Echo 5 Imp 3 ' expect: -5
WScript.Echo -1 And 255 ' expect: 255
WScript.Echo &HFF00 Or &H00FF ' expect: -1
WScript.Echo 65536 Or 1 ' expect: 65537
