' Select Case on numbers, the way scripts dispatch on event codes.
Dim i, s, code
s = 0
For i = 1 To 2000000
    code = i Mod 12
    Select Case code
        Case 0: s = s + 1
        Case 1, 2: s = s + 2
        Case 3: s = s + 3
        Case 4: s = s + 5
        Case 5, 6, 7: s = s + 7
        Case 8: s = s + 11
        Case 9: s = s + 13
        Case Else: s = s - 1
    End Select
    If s > 1000000 Then s = s - 1000000
Next
WScript.Echo "select = " & s
