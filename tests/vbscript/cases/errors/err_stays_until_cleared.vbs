On Error Resume Next
Dim x
x = CInt("bad")
x = 5
WScript.Echo Err.Number ' expect: 13
Err.Clear
WScript.Echo Err.Number, "[" & Err.Description & "]", "[" & Err.Source & "]" ' expect: 0 [] []
