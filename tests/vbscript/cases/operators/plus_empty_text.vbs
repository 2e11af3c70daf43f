Dim s
s = ""
WScript.Echo s + 1 ' expect runtime error line 3: 13 Type mismatch
