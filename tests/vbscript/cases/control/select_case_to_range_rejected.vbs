Dim n
n = 3
Select Case n
    Case 1 To 5 ' expect error line 4
        WScript.Echo "range"
End Select
