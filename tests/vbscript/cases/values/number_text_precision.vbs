WScript.Echo 2 ^ 53 ' expect: 9.00719925474099E+15
WScript.Echo 1E14 ' expect: 100000000000000
WScript.Echo 123456789.123456789 ' expect: 123456789.123457
WScript.Echo 0.1 * 3 ' expect: 0.3
WScript.Echo 1 - 0.9 ' expect: 0.1
WScript.Echo 100 * 1.1 ' expect: 110
WScript.Echo CSng(1) / CSng(3) > 0.33 ' expect: True
WScript.Echo CSng(1 / 3) ' expect: 0.3333333
