' A run of thousands of operators builds a deep expression tree; past the limit it is an
' "Out of stack space", and one inside a deep recursion ends the same way, never in a crash.
Dim s, i, x
s = "x = 0"
For i = 1 To 9000
  s = s & " + 1"
Next
Execute s
WScript.Echo x ' expect: 9000
On Error Resume Next
For i = 1 To 2000
  s = s & " + 1"
Next
Execute s
WScript.Echo Err.Number, Err.Description ' expect: 28 Out of stack space
Err.Clear
s = ""
For i = 1 To 3000
  s = s & " + 1"
Next
ExecuteGlobal "Function Deep(n)" & vbCrLf & "If n <= 0 Then Deep = 0 Else Deep = Deep(n - 1)" & s & vbCrLf & "End Function"
WScript.Echo Err.Number ' expect: 0
x = Deep(2)
WScript.Echo x ' expect: 6000
x = Deep(5000)
WScript.Echo Err.Number, Err.Description ' expect: 28 Out of stack space
