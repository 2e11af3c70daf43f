Dim x
x = 1 + _
    2
x = ) ' expect compile error line 4: 1023 Expected expression
