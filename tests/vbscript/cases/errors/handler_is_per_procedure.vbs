Function Safe()
    On Error Resume Next
    Safe = 1 / 0
    Safe = "recovered"
End Function
WScript.Echo Safe() ' expect: recovered
Dim y
y = 1 / 0 ' expect runtime error line 8: 11 Division by zero
