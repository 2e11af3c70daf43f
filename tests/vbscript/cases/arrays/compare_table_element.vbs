' Comparisons and sums of a two-dimensional element read by a local first index and a literal or
' local second one, inside procedures whose array and indexes are locals: every kind of element,
' index and bound reads as the general operators say.
Function Marked(t, col)
    Dim k, s
    s = ""
    For k = 0 To UBound(t, 1)
        If t(k, 1) = 1 Then s = s & "," & k
        If t(k, col) > 5 Then s = s & "+" & k
    Next
    Marked = s
End Function

Function AtLeast(t, lim)
    Dim k, c
    c = 0
    For k = 0 To UBound(t, 1)
        If t(k, 2) >= lim Then c = c + 1
    Next
    AtLeast = c
End Function

Function At(t, i, j)
    At = t(i, j) + t(i, 0)
End Function

Function IsOne(t, i)
    IsOne = t(i, 1) = 1
End Function

' An error in a comparison that the caller resumes past.
Function Try(t, col)
    On Error Resume Next
    Try = "none"
    Try = Marked(t, col)
    If Err.Number <> 0 Then Try = Try & " error " & Err.Number
End Function

Dim g(3, 2), h(2), c(1, 1, 1), x
g(0, 1) = 1
g(1, 1) = 70000
g(2, 1) = 1.0
g(3, 1) = "1"
g(0, 2) = 9
g(1, 2) = "7"
g(2, 2) = 2.5
g(3, 2) = Empty
WScript.Echo Marked(g, 2) ' expect: ,0+0+1,2,3
WScript.Echo AtLeast(g, 2), AtLeast(g, 2.6), AtLeast(g, "3"), AtLeast(g, Empty) ' expect: 3 2 1 4
WScript.Echo At(g, 0, 2), At(g, 1, 1) ' expect: 9 70000
WScript.Echo IsOne(g, 0), IsOne(g, 1), IsOne(g, "0"), IsOne(g, 2.4), IsOne(g, CLng(3)) ' expect: True False True True True
WScript.Echo Try(g, 3), Try(g, -1), Try(g, "x"), Try(g, Null) ' expect: none error 9 none error 9 none error 13 none error 94
WScript.Echo Try(h, 1), Try(c, 1), Try(x, 1) ' expect: none error 9 none error 9 none error 13

WScript.Echo IsOne(g, 3.5) ' expect runtime error line 28: 9 Subscript out of range
