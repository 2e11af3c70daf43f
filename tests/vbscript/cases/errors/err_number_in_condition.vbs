Function TryParse(s, ByRef result)
    On Error Resume Next
    result = CLng(s)
    TryParse = (Err.Number = 0)
End Function
Dim n
WScript.Echo TryParse("42", n), n ' expect: True 42
WScript.Echo TryParse("x42", n), n ' expect: False 42
