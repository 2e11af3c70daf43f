Dim x
x = 1
Exit For ' expect compile error line 3: 1039 Invalid 'exit' statement
