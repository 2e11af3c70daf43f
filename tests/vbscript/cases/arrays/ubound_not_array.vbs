Dim n
n = 5
WScript.Echo UBound(n) ' expect runtime error line 3: 13 Type mismatch
