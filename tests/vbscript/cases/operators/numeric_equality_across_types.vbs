WScript.Echo 1 = 1.0, CInt(1) = CLng(1), CByte(1) = CDbl(1) ' expect: True True True
WScript.Echo CSng(0.5) = 0.5 ' expect: True
WScript.Echo CCur(1.5) = 1.5 ' expect: True
WScript.Echo 0.1 + 0.2 = 0.3 ' expect: False
WScript.Echo Abs((0.1 + 0.2) - 0.3) < 1E-12 ' expect: True
