Option Explicit
Dim total
total = 5
WScript.Echo total + missing ' expect runtime error line 4: 500 Variable is undefined
