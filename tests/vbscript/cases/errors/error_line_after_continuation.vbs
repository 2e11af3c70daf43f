Dim x
x = 1 + _
    2
x = ) ' expect error line 4
