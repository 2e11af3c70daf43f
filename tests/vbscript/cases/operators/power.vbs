WScript.Echo 2 ^ 10 ' expect: 1024
WScript.Echo (-2) ^ 2 ' expect: 4
WScript.Echo (-2) ^ 3 ' expect: -8
WScript.Echo 4 ^ 0.5 ' expect: 2
WScript.Echo 0 ^ 0 ' expect: 1
WScript.Echo -2 ^ 0.5 ' expect: -1.4142135623731
