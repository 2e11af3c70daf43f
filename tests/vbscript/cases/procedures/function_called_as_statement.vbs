Dim calls
calls = 0
Function Work(a, b)
    calls = calls + 1
    Work = a + b
End Function
Work 1, 2
Call Work(3, 4)
WScript.Echo calls ' expect: 2
