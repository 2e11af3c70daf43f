Dim s
s = "abc"
WScript.Echo s + 1 ' expect runtime error: 13 Type mismatch
