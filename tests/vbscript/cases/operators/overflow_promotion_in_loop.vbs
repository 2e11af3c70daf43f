' Repeated doubling walks Integer -> Long -> Double without an error.
Dim n, i
n = 1
For i = 1 To 14
    n = n * 2
Next
WScript.Echo n, TypeName(n) ' expect: 16384 Integer
n = n * 2
WScript.Echo n, TypeName(n) ' expect: 32768 Long
For i = 1 To 16
    n = n * 2
Next
WScript.Echo n, TypeName(n) ' expect: 2147483648 Double
