Dim i, s
s = ""
For i = 1 To 3
    s = s & "攻" & i
Next
WScript.Echo s, Len(s) ' expect: 攻1攻2攻3 6
