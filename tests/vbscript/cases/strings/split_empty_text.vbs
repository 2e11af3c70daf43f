Dim s
s = Split("", ",")
WScript.Echo IsArray(s), UBound(s), LBound(s) ' expect: True -1 0
Dim n, x
n = 0
For Each x In s
    n = n + 1
Next
WScript.Echo n ' expect: 0
