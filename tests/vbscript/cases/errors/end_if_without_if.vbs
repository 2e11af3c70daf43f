Dim x
x = 1
End If ' expect compile error line 3: 1024 Expected statement
