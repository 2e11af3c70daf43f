Dim a
a = Array(1)
WScript.Echo a + 1 ' expect runtime error: 13 Type mismatch
