On Error Resume Next
Err.Raise 1000, "mysrc", "my desc"
WScript.Echo Err.Number ' expect: 1000
WScript.Echo Err.Source ' expect: mysrc
WScript.Echo Err.Description ' expect: my desc
Err.Clear
Err.Raise vbObjectError + 1, "obj", "object error"
WScript.Echo Err.Number ' expect: -2147221503
