Dim calls
calls = 0
Function Pick()
    calls = calls + 1
    Pick = 3
End Function
Select Case Pick()
    Case 1
    Case 2
    Case 3
        WScript.Echo "three" ' expect: three
End Select
WScript.Echo calls ' expect: 1
