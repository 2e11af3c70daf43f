' Reads and writes of a two-dimensional array.
Dim g(100, 100), r, i, j, s
For r = 1 To 2000
    For i = 1 To 100
        For j = 1 To 100
            g(i, j) = (g(i, j) * 3 + i * j + r) Mod 997
        Next
    Next
Next
s = 0
For i = 1 To 100
    For j = 1 To 100
        s = s + g(i, j)
    Next
Next
WScript.Echo "arrays2d = " & s
