Dim s, i
s = ""
For i = 1 To 5
    If Len(s) > 0 Then s = s & ","
    s = s & i * i
Next
WScript.Echo s ' expect: 1,4,9,16,25
WScript.Echo Len(s), InStr(s, "16") ' expect: 11 7
