Function Add(a, b)
    Add = a + b
End Function
WScript.Echo Add(1, 2) ' expect: 3
WScript.Echo Add(1) ' expect runtime error line 5: 450 Wrong number of arguments or invalid property assignment
