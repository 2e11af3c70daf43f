Dim a, b
a = 3
b = 4
WScript.Echo a + b, a & b ' expect: 7 34
Function Square(x)
  Square = x * x
End Function
WScript.Echo Square(5) ' expect: 25
Dim i, s
For i = 1 To 5 Step 2
  s = s & i
Next
WScript.Echo s ' expect: 135
If a > b Then WScript.Echo "gt" Else WScript.Echo "le" ' expect: le
WScript.Echo CStr(0.1 + 0.2), 1E+16, 0.000015, True ' expect: 0.3 1E+16 1.5E-05 True
