' Nested whole-number expressions keep VBScript's types: Integer grows to Long, Long to Double.
Dim a, b, c, d
a = 200 : b = 300 : c = 2147483647 : d = 1.5
WScript.Echo TypeName((a + 1) * 2), (a + 1) * 2 ' expect: Integer 402
WScript.Echo TypeName((a * b) + 1), (a * b) + 1 ' expect: Long 60001
WScript.Echo TypeName((c + 1) - 1), (c + 1) - 1 ' expect: Double 2147483647
WScript.Echo TypeName((a + d) * 2), (a + d) * 2 ' expect: Double 403
WScript.Echo (a * b) \ 7 Mod 1000, -(a - b) * 3 ' expect: 571 300
WScript.Echo (a + 1) Mod (b - 300) ' expect runtime error line 9: 11 Division by zero
