Dim i, s
i = 1
s = ""
While i <= 4
    s = s & i
    i = i + 1
Wend
WScript.Echo s ' expect: 1234
While False
    WScript.Echo "never"
Wend
WScript.Echo "done" ' expect: done
