Dim a, b : a = 1 : b = 2 : WScript.Echo a + b ' expect: 3
a = 5: b = a * 2: WScript.Echo b ' expect: 10
For a = 1 To 3: b = b + a: Next: WScript.Echo b ' expect: 16
