Option Explicit
Dim total
total = 5
WScript.Echo total + missing ' expect runtime error: 500 Variable is undefined
