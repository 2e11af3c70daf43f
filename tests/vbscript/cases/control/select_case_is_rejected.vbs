Dim n
n = 3
Select Case n
    Case Is > 2 ' expect compile error line 4: 1023 Expected expression
        WScript.Echo "greater"
End Select
