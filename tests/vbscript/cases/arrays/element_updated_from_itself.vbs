' An element written from a value that reads the same element: counters, running sums, and the
' cases where the read and the write part ways (another element, a shared copy, a text, a
' Double, an index out of bounds).
Dim g(3, 3), h, i, j, k, n
For n = 1 To 3
    For i = 0 To 3
        For j = 0 To 3
            g(i, j) = (g(i, j) * 3 + i * j + n) Mod 97
        Next
    Next
Next
WScript.Echo g(0, 0), g(1, 2), g(3, 3) ' expect: 18 44 38
i = 1
j = 2
g(i, j) = g(j, i) + 1
WScript.Echo g(1, 2), g(2, 1) ' expect: 45 44
h = g
h(i, j) = h(i, j) + 1000
WScript.Echo g(i, j), h(i, j) ' expect: 45 1045
g(i, j) = g(i, j) & "x"
WScript.Echo g(i, j) ' expect: 45x
g(i, j) = 2.5
g(i, j) = g(i, j) * 2
WScript.Echo g(i, j), TypeName(g(i, j)) ' expect: 5 Double
g(i, j) = 32767
g(i, j) = g(i, j) + 1
WScript.Echo g(i, j), TypeName(g(i, j)) ' expect: 32768 Long
Dim c(2)
For k = 1 To 10
    c(k Mod 3) = c(k Mod 3) + k
Next
WScript.Echo c(0), c(1), c(2) ' expect: 18 22 15
k = 3
c(k) = c(k) + 1 ' expect runtime error line 34: 9 Subscript out of range
