' A constant handed to a procedure goes by value: the call must not count as an assignment.
Const LIMIT = 4
Sub Bump(n)
  n = n + 1
  WScript.Echo n
End Sub
Bump LIMIT ' expect: 5
WScript.Echo LIMIT ' expect: 4
