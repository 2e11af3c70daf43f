Dim s
s = "abc"
WScript.Echo s + 1 ' expect runtime error line 3: 13 Type mismatch
