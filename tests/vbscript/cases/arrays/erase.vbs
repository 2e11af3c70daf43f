Dim f(2)
f(0) = 5
Erase f
WScript.Echo IsEmpty(f(0)), UBound(f) ' expect: True 2
Dim d()
ReDim d(3)
Erase d
On Error Resume Next
Dim u
u = UBound(d)
WScript.Echo Err.Number ' expect: 9
