Dim x
x = 1
End If ' expect error line 3
