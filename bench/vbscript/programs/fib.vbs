' Recursive calls: the cost of entering and leaving a function.
Function Fib(n)
    If n < 2 Then
        Fib = n
    Else
        Fib = Fib(n - 1) + Fib(n - 2)
    End If
End Function

WScript.Echo "fib(33) = " & Fib(33)
