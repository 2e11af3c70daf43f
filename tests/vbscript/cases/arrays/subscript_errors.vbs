On Error Resume Next
Dim a(3), m(1, 1), v
v = a(-1)
WScript.Echo Err.Number ' expect: 9
Err.Clear
a(4) = 1
WScript.Echo Err.Number ' expect: 9
Err.Clear
v = m(2, 0)
WScript.Echo Err.Number ' expect: 9
Err.Clear
v = m(1)
WScript.Echo Err.Number ' expect: 9
Err.Clear
v = UBound(m, 3)
WScript.Echo Err.Number ' expect: 9
Err.Clear
v = UBound(m, 0)
WScript.Echo Err.Number ' expect: 9
