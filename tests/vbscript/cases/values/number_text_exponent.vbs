WScript.Echo 1E16 ' expect: 1E+16
WScript.Echo 10 ^ 16 ' expect: 1E+16
WScript.Echo 1E15 ' expect: 1E+15
WScript.Echo 999999999999999 ' expect: 999999999999999
WScript.Echo 123456789012345 ' expect: 123456789012345
WScript.Echo 1234567890123456 ' expect: 1.23456789012346E+15
WScript.Echo 0.000015 ' expect: 1.5E-05
WScript.Echo 1E-10 ' expect: 1E-10
WScript.Echo 6.02E23 ' expect: 6.02E+23
WScript.Echo 1E300 * 10 ' expect: 1E+301
WScript.Echo -2.5E-20 ' expect: -2.5E-20
