Dim a(3), m(2, 4)
WScript.Echo LBound(a), UBound(a) ' expect: 0 3
WScript.Echo UBound(m), UBound(m, 1), UBound(m, 2) ' expect: 2 2 4
WScript.Echo LBound(m, 1), LBound(m, 2) ' expect: 0 0
a(3) = "last"
m(2, 4) = 24
WScript.Echo a(3), m(2, 4) ' expect: last 24
