Function Add(a, b)
    Add = a + b
End Function
Function Nothing_Returned()
End Function
Function Early(n)
    Early = "small"
    If n < 10 Then Exit Function
    Early = "large"
End Function
WScript.Echo Add(2, 3) ' expect: 5
WScript.Echo IsEmpty(Nothing_Returned()) ' expect: True
WScript.Echo Early(1), Early(50) ' expect: small large
