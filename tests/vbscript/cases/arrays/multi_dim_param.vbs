Function Total(grid)
    Dim i, j, sum
    sum = 0
    For i = LBound(grid, 1) To UBound(grid, 1)
        For j = LBound(grid, 2) To UBound(grid, 2)
            sum = sum + grid(i, j)
        Next
    Next
    Total = sum
End Function
Dim g(2, 1)
g(0, 0) = 1 : g(1, 0) = 2 : g(2, 0) = 3
g(0, 1) = 10 : g(1, 1) = 20 : g(2, 1) = 30
WScript.Echo Total(g) ' expect: 66
