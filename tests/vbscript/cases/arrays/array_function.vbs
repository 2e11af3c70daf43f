Dim a
a = Array()
WScript.Echo UBound(a), LBound(a) ' expect: -1 0
a = Array(1, "x", True, 2.5)
WScript.Echo UBound(a), a(1), a(2), a(3) ' expect: 3 x True 2.5
WScript.Echo TypeName(a(0)), TypeName(a(3)) ' expect: Integer Double
WScript.Echo IsArray(a), IsArray(5), IsArray("a") ' expect: True False False
