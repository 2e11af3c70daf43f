Dim s
s = ""
WScript.Echo s + 1 ' expect runtime error: 13 Type mismatch
