Dim e, n
n = 0
Do While e
    n = n + 1
Loop
WScript.Echo n ' expect: 0
