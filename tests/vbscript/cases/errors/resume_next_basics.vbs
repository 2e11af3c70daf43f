On Error Resume Next
Dim x
x = 1 / 0
WScript.Echo "continued" ' expect: continued
WScript.Echo Err.Number ' expect: 11
WScript.Echo Err.Description ' expect: Division by zero
WScript.Echo Err.Source ' expect: Microsoft VBScript runtime error
WScript.Echo IsEmpty(x) ' expect: True
