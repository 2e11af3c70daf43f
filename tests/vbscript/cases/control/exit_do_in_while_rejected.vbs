Dim i
While i < 3
    Exit Do ' expect compile error line 3: 1039 Invalid 'exit' statement
Wend
