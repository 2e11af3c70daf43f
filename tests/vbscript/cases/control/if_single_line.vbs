Dim x, a, b
x = 5
If x > 1 Then WScript.Echo "big" Else WScript.Echo "small" ' expect: big
If x > 10 Then WScript.Echo "big" Else WScript.Echo "small" ' expect: small
' Every statement after Then belongs to the condition.
a = 0
b = 0
If x > 1 Then a = 1: b = 2
WScript.Echo a, b ' expect: 1 2
If x > 10 Then a = 10: b = 20
WScript.Echo a, b ' expect: 1 2
If x > 10 Then a = 10 Else a = 30: b = 40
WScript.Echo a, b ' expect: 30 40
