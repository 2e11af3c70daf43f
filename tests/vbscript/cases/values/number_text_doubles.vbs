WScript.Echo 0.1 + 0.2 ' expect: 0.3
WScript.Echo 1 / 3 ' expect: 0.333333333333333
WScript.Echo 2 / 3 ' expect: 0.666666666666667
WScript.Echo 1 / 8 ' expect: 0.125
WScript.Echo 0.5 ' expect: 0.5
WScript.Echo -1.5 ' expect: -1.5
WScript.Echo 3.0 ' expect: 3
WScript.Echo 10 / 4 ' expect: 2.5
WScript.Echo 1234.5678 ' expect: 1234.5678
WScript.Echo 12345678.9 ' expect: 12345678.9
