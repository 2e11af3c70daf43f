On Error Resume Next
Dim v
v = "kept"
v = CLng("nope")
WScript.Echo v ' expect: kept
