On Error Resume Next
Dim x
x = 1 / 0
WScript.Echo "ignored" ' expect: ignored
On Error GoTo 0
x = Array(1)(5) ' expect runtime error line 6: 9 Subscript out of range
WScript.Echo "never"
