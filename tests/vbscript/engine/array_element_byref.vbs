' An array element passed to a ByRef parameter is changed in the caller; ByVal and
' parenthesised arguments are not.
Dim a(2), m(1, 1)
a(0) = 1
Sub Inc(n)
  n = n + 1
End Sub
Sub IncVal(ByVal n)
  n = n + 1
End Sub
Inc a(0)
WScript.Echo a(0) ' expect: 2
Call Inc(a(0))
WScript.Echo a(0) ' expect: 3
IncVal a(0)
Inc (a(0))
WScript.Echo a(0) ' expect: 3
m(1, 0) = 10
Inc m(1, 0)
WScript.Echo m(1, 0) ' expect: 11
Function Twice(x)
  x = x * 2
  Twice = x
End Function
WScript.Echo Twice(a(1 + 1)), a(2) ' expect: 0 0
a(2) = 4
WScript.Echo Twice(a(2)), a(2) ' expect: 8 8
' A callee that resizes the array it was handed an element of.
Dim g()
ReDim g(3)
g(3) = 5
Sub Shrink(x)
  ReDim g(1)
  x = 9
End Sub
Shrink g(3)
WScript.Echo UBound(g), IsEmpty(g(1)) ' expect: 1 True
