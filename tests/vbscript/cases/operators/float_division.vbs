WScript.Echo 7 / 2 ' expect: 3.5
WScript.Echo 1 / 4 ' expect: 0.25
WScript.Echo -1 / 2 ' expect: -0.5
WScript.Echo 6 / 3 ' expect: 2
WScript.Echo "7" / "2" ' expect: 3.5
