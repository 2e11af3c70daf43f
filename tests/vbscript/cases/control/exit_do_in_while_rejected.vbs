Dim i
While i < 3
    Exit Do ' expect error line 3
Wend
