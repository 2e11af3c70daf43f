Function Scaled(n)
    Dim factor
    factor = 3
    Scaled = Eval("n * factor")
End Function
WScript.Echo Scaled(4) ' expect: 12
