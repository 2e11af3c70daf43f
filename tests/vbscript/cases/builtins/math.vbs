WScript.Echo Abs(-3), Abs(2.5), Abs(0) ' expect: 3 2.5 0
WScript.Echo Sgn(-2), Sgn(0), Sgn(7.5) ' expect: -1 0 1
WScript.Echo Sqr(16), Sqr(0) ' expect: 4 0
WScript.Echo Sqr(2) ' expect: 1.4142135623731
WScript.Echo Exp(0), Log(1) ' expect: 1 0
WScript.Echo Exp(1) ' expect: 2.71828182845905
WScript.Echo Sin(0), Cos(0), Tan(0) ' expect: 0 1 0
WScript.Echo Atn(1) * 4 ' expect: 3.14159265358979
WScript.Echo Round(Log(Exp(2)), 10) ' expect: 2
WScript.Echo Abs(Cos(Atn(1) * 2)) < 1E-15 ' expect: True
WScript.Echo IsNull(Abs(Null)) ' expect: True
