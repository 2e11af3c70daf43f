' Arithmetic on array elements keeps VBScript's types and errors whatever the elements hold.
Function Twice(n)
    Twice = n * 2
End Function
Dim g(2, 2), i, j, k
g(0, 0) = 7 : g(1, 0) = 40000 : g(2, 0) = 2.5 : g(0, 1) = "4" : g(1, 1) = 2147483647
i = 1 : j = 0 : k = 1.5
WScript.Echo TypeName(g(0, 0) * 3 + 1), g(0, 0) * 3 + 1 ' expect: Integer 22
WScript.Echo TypeName(g(i, j) + 1), g(i, j) + 1 ' expect: Long 40001
WScript.Echo TypeName(g(i + 1, j) * 2), g(i + 1, j) * 2 ' expect: Double 5
WScript.Echo TypeName(g(0, i) * 2), g(0, i) * 2 ' expect: Double 8
WScript.Echo TypeName(g(2, 2) + 1), g(2, 2) + 1 ' expect: Integer 1
WScript.Echo TypeName(g(i, i) + 1), g(i, i) + 1 ' expect: Double 2147483648
WScript.Echo g(k, j) + 0 ' expect: 2.5
WScript.Echo Twice(i + 1) + 1 ' expect: 5
WScript.Echo g(i + 2, j) + 1 ' expect runtime error line 16: 9 Subscript out of range
