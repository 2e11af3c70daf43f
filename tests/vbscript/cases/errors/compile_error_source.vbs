On Error Resume Next
Execute "x = (1"
WScript.Echo Err.Source ' expect: Microsoft VBScript compilation error
