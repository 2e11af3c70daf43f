Dim g(2, 3), i, j, sum
For i = 0 To 2
    For j = 0 To 3
        g(i, j) = i * 10 + j
    Next
Next
sum = 0
For i = 0 To 2
    For j = 0 To 3
        sum = sum + g(i, j)
    Next
Next
WScript.Echo g(2, 3), g(1, 0), sum ' expect: 23 10 138
