Dim x
x = 1
x = x @ 2 ' expect compile error line 3: 1032 Invalid character
