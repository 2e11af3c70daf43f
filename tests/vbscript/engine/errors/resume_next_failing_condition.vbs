' Under On Error Resume Next, an If whose condition fails goes on with the next statement: the
' first one of its Then branch. Scripts written for Windows rely on that.
On Error Resume Next
Dim zero
zero = 0
If 1 / zero = 1 Then WScript.Echo "then" Else WScript.Echo "else" ' expect: then
WScript.Echo Err.Number ' expect: 11
Err.Clear
If "text" Then
  WScript.Echo "block then", Err.Number ' expect: block then 13
Else
  WScript.Echo "block else"
End If
