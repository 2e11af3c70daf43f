Dim x
x = 5
WScript.Echo Eval("1 + 2") ' expect: 3
WScript.Echo Eval("x * 2") ' expect: 10
' In Eval, "=" compares.
WScript.Echo Eval("x = 5") ' expect: True
WScript.Echo x ' expect: 5
WScript.Echo Eval("Len(""abc"")") ' expect: 3
WScript.Echo Eval("UCase(""a"") & ""b""") ' expect: Ab
