Dim x
x = 1 2 ' expect compile error line 2: 1025 Expected end of statement
