Dim x
x = 1
x = x @ 2 ' expect error line 3
