Dim n
n = 3
Select Case n
    Case 1 To 5 ' expect compile error line 4: 1025 Expected end of statement
        WScript.Echo "range"
End Select
