' Record cells arrive as text; scripts compare and compute with them.
Dim rec(2, 3, 4, 30, 11)
rec(1, 1, 1, 1, 1) = "勇者"
rec(1, 1, 1, 5, 1) = "12"
rec(1, 1, 1, 6, 1) = "3"
WScript.Echo rec(1, 1, 1, 1, 1) = "勇者" ' expect: True
WScript.Echo CInt(rec(1, 1, 1, 5, 1)) + CInt(rec(1, 1, 1, 6, 1)) ' expect: 15
WScript.Echo rec(1, 1, 1, 5, 1) + 1 ' expect: 13
WScript.Echo rec(1, 1, 1, 5, 1) & rec(1, 1, 1, 6, 1) ' expect: 123
WScript.Echo rec(1, 1, 1, 5, 1) > rec(1, 1, 1, 6, 1) ' expect: False
WScript.Echo CInt(rec(1, 1, 1, 5, 1)) > CInt(rec(1, 1, 1, 6, 1)) ' expect: True
WScript.Echo "[" & rec(2, 3, 4, 30, 11) & "]" ' expect: []
