Dim i
For i = 1 To 3
    WScript.Echo i
Next
' expect: 1
' expect: 2
' expect: 3
WScript.Echo Split("a b")(2) ' expect runtime error line 8: 9 Subscript out of range
