On Error Resume Next
Dim x
x = 1 / 0
WScript.Echo Err.Number ' expect: 11
On Error Resume Next
WScript.Echo Err.Number ' expect: 0
