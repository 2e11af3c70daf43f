Sub Inc(n)
    n = n + 1
End Sub
Function Bump(n)
    n = n * 10
    Bump = n
End Function
Dim x
x = 1
' Parentheses around an argument make it an expression: the callee gets a copy.
Inc (x)
WScript.Echo x ' expect: 1
Inc x + 0
WScript.Echo x ' expect: 1
Call Inc((x))
WScript.Echo x ' expect: 1
WScript.Echo Bump(x), x ' expect: 10 10
WScript.Echo Bump((x)), x ' expect: 100 10
