On Error Resume Next
Err.Raise 6
WScript.Echo Err.Number, Err.Description ' expect: 6 Overflow
Err.Clear
Err.Raise 9
WScript.Echo Err.Description ' expect: Subscript out of range
Err.Clear
Err.Raise 13
WScript.Echo Err.Description ' expect: Type mismatch
