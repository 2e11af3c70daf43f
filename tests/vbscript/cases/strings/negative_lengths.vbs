On Error Resume Next
Dim v
v = Space(-1)
WScript.Echo Err.Number ' expect: 5
Err.Clear
v = Mid("abc", 1, -1)
WScript.Echo Err.Number ' expect: 5
Err.Clear
v = Right("abc", -1)
WScript.Echo Err.Number ' expect: 5
Err.Clear
v = Chr(-1)
WScript.Echo Err.Number ' expect: 5
