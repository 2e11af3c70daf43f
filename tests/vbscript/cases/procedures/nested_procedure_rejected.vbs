Function Outer()
    Function Inner() ' expect compile error line 2: 1015 Expected 'Function'
    End Function
End Function
