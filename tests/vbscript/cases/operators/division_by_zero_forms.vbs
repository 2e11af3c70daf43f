On Error Resume Next
Dim x
x = 5 \ 0
WScript.Echo Err.Number ' expect: 11
Err.Clear
x = 5 Mod 0
WScript.Echo Err.Number ' expect: 11
Err.Clear
x = 5.5 / 0
WScript.Echo Err.Number ' expect: 11
Err.Clear
x = 5 \ 0.4
WScript.Echo Err.Number ' expect: 11
