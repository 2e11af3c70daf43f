WScript.Echo TypeName(Abs(-3)), TypeName(Abs(-3.5)) ' expect: Integer Double
WScript.Echo TypeName(Sgn(-3.5)) ' expect: Integer
WScript.Echo TypeName(Sqr(4)), TypeName(Sin(0)) ' expect: Double Double
