Dim a
a = Array(Array(1, 2), Array(3, 4, 5))
WScript.Echo a(1)(0), UBound(a(1)), a(0)(1) ' expect: 3 2 2
Dim inner
inner = a(0)
inner(0) = 100
WScript.Echo a(0)(0) ' expect: 1
