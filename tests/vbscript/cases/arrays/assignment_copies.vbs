Dim a, b
a = Array(1, 2, 3)
b = a
b(0) = 99
WScript.Echo a(0), b(0) ' expect: 1 99
Dim f(1), g
f(0) = "x"
g = f
g(0) = "y"
WScript.Echo f(0), g(0) ' expect: x y
