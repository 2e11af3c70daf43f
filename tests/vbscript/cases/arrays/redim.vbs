Dim a()
ReDim a(2)
a(2) = "x"
WScript.Echo UBound(a), a(2) ' expect: 2 x
ReDim a(4)
WScript.Echo UBound(a), IsEmpty(a(2)) ' expect: 4 True
Dim n
n = 3
ReDim b(n, n + 1)
WScript.Echo UBound(b, 1), UBound(b, 2) ' expect: 3 4
