Dim a(3)
a(3) = 1
WScript.Echo a(3) ' expect: 1
WScript.Echo a(4) ' expect runtime error line 4: 9 Subscript out of range
