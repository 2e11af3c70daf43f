On Error Resume Next
Dim r
r = NoSuchFunction(1)
WScript.Echo Err.Number ' expect: 13
