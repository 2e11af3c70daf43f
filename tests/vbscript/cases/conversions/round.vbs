WScript.Echo Round(2.5), Round(3.5) ' expect: 2 4
WScript.Echo Round(-2.5), Round(-1.5) ' expect: -2 -2
WScript.Echo Round(0.5), Round(1.5) ' expect: 0 2
WScript.Echo Round(2.567, 2) ' expect: 2.57
WScript.Echo Round(1.25, 1), Round(1.75, 1) ' expect: 1.2 1.8
WScript.Echo Round(123.456) ' expect: 123
WScript.Echo Round(7) ' expect: 7
WScript.Echo Round(2.4) + Round(2.6) ' expect: 5
