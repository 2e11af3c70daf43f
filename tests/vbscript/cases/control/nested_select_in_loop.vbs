Dim i, s
s = ""
For i = 1 To 6
    Select Case i Mod 3
        Case 0
            s = s & "z"
        Case 1
            Select Case i
                Case 1
                    s = s & "A"
                Case Else
                    s = s & "a"
            End Select
        Case Else
            s = s & "b"
    End Select
Next
WScript.Echo s ' expect: Abzabz
