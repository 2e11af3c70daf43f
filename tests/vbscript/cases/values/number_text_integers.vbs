WScript.Echo 0 ' expect: 0
WScript.Echo -0 ' expect: 0
WScript.Echo 100000 ' expect: 100000
WScript.Echo 2147483647 ' expect: 2147483647
WScript.Echo -2147483647 - 1 ' expect: -2147483648
WScript.Echo 2147483647 + 1 ' expect: 2147483648
WScript.Echo 4294967296 * 1000 ' expect: 4294967296000
