WScript.Echo "5" * 2 ' expect: 10
WScript.Echo "-3" + 0 ' expect: -3
WScript.Echo "2.5" * 2 ' expect: 5
WScript.Echo "1e2" + 1 ' expect: 101
WScript.Echo 10 - "4" ' expect: 6
WScript.Echo Abs("-7") ' expect: 7
Dim t
t = "12"
WScript.Echo t + 3, t & 3 ' expect: 15 123
