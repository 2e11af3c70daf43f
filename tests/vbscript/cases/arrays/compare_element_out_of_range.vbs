' An element read past the end in a comparison reports it at the comparison's line.
Function CountBelow(a, n, p)
    Dim i, c
    For i = 0 To n
        If a(i) < p Then c = c + 1
    Next
    CountBelow = c
End Function

WScript.Echo CountBelow(Array(1, 7, 3), 2, 5) ' expect: 2
WScript.Echo CountBelow(Array(1, 7, 3), 3, 5) ' expect runtime error line 5: 9 Subscript out of range
