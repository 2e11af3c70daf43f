Dim x
x = 1 2 ' expect error line 2
