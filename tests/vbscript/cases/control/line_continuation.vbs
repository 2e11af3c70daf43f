Dim x, s
x = 1 + _
    2 + _
    3
WScript.Echo x ' expect: 6
s = "ab" & _
    "cd"
WScript.Echo s ' expect: abcd
Function Add3(a, b, c)
    Add3 = a + b + c
End Function
WScript.Echo Add3(1, _
    2, _
    3) ' expect: 6
