Function Outer()
    Function Inner() ' expect error line 2
    End Function
End Function
