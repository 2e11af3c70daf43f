On Error Resume Next
Dim v
v = Sqr(-1)
WScript.Echo Err.Number ' expect: 5
Err.Clear
v = Log(0)
WScript.Echo Err.Number ' expect: 5
Err.Clear
v = Log(-1)
WScript.Echo Err.Number ' expect: 5
