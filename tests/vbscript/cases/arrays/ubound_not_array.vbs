Dim n
n = 5
WScript.Echo UBound(n) ' expect runtime error: 13 Type mismatch
