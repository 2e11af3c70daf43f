Dim i, s
s = ""
For i = 1 To 10
    s = s & i & ","
    i = i + 1
Next
WScript.Echo s ' expect: 1,3,5,7,9,
