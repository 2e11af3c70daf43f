WScript.Echo -2 ^ 2 ' expect: -4
WScript.Echo -3 ^ 2 ' expect: -9
WScript.Echo 2 ^ 3 ^ 2 ' expect: 64
WScript.Echo 2 * 3 ^ 2 ' expect: 18
WScript.Echo 2 + 3 * 4 ' expect: 14
WScript.Echo (2 + 3) * 4 ' expect: 20
WScript.Echo 10 - 2 - 3 ' expect: 5
WScript.Echo 8 / 2 / 2 ' expect: 2
WScript.Echo 10 \ 3 * 2 ' expect: 1
WScript.Echo 7 Mod 3 * 2 ' expect: 1
WScript.Echo 7 Mod 4 + 1 ' expect: 4
WScript.Echo 2 + 3 & 4 ' expect: 54
WScript.Echo "a" & 1 + 2 ' expect: a3
WScript.Echo 1 + 2 = 3 ' expect: True
WScript.Echo Not 1 = 2 ' expect: True
WScript.Echo Not 1 + 1 ' expect: -3
WScript.Echo 1 < 2 And 3 < 4 ' expect: True
WScript.Echo True Or False And False ' expect: True
WScript.Echo 2 ^ -1 ' expect: 0.5
WScript.Echo 2 - -1 ' expect: 3
