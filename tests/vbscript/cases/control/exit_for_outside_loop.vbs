Dim x
x = 1
Exit For ' expect error line 3
