Dim a
a = Array(1)
WScript.Echo a + 1 ' expect runtime error line 3: 13 Type mismatch
