Dim i
i = 0
Do While i < 3
    i = i + 1
Loop
WScript.Echo i ' expect: 3
i = 0
Do Until i >= 4
    i = i + 1
Loop
WScript.Echo i ' expect: 4
i = 10
Do
    i = i + 1
Loop While i < 5
WScript.Echo i ' expect: 11
i = 10
Do
    i = i + 1
Loop Until i > 5
WScript.Echo i ' expect: 11
i = 10
Do While i < 5
    i = i + 1
Loop
WScript.Echo i ' expect: 10
i = 0
Do
    i = i + 1
    If i = 7 Then Exit Do
Loop
WScript.Echo i ' expect: 7
