Dim i, s
s = ""
For i = 1 To 3
    s = s & i
Next
WScript.Echo s, i ' expect: 123 4
s = ""
For i = 3 To 1 Step -1
    s = s & i
Next
WScript.Echo s, i ' expect: 321 0
s = ""
For i = 1 To 0
    s = s & i
Next
WScript.Echo "[" & s & "]", i ' expect: [] 1
s = ""
For i = 0 To 1 Step 0.5
    s = s & i & ";"
Next
WScript.Echo s ' expect: 0;0.5;1;
s = ""
For i = 10 To 1 Step -4
    s = s & i & ";"
Next
WScript.Echo s ' expect: 10;6;2;
