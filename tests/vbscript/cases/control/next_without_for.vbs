Dim x
x = 1
Next ' expect error line 3
