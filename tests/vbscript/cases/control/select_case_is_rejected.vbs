Dim n
n = 3
Select Case n
    Case Is > 2 ' expect error line 4
        WScript.Echo "greater"
End Select
