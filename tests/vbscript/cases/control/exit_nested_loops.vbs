Dim i, j, s
s = ""
For i = 1 To 3
    For j = 1 To 3
        If j = 2 Then Exit For
        s = s & i & j & ";"
    Next
Next
WScript.Echo s ' expect: 11;21;31;
i = 0
Do
    i = i + 1
    For j = 1 To 10
        If j = 3 Then Exit Do
    Next
Loop
WScript.Echo i, j ' expect: 1 3
