' Stores into an element named by a local index, inside a procedure: values of every kind, an
' array shared with the caller's copy, and an index past the end.
Sub Swap(a, i, j)
    Dim t
    t = a(i)
    a(i) = a(j)
    a(j) = t
End Sub

Function Filled(n, v)
    Dim a(), i
    ReDim a(n)
    For i = 0 To n
        a(i) = v + i
    Next
    Filled = a
End Function

Dim v, w, k
v = Array(1, "two", 3.5, Empty)
Swap v, 0, 1
Swap v, 2, 3
WScript.Echo v(0), v(1), IsEmpty(v(2)), v(3) ' expect: two 1 True 3.5
w = Filled(2, 10)
k = w
Swap w, 0, 2
WScript.Echo w(0), w(2), k(0), k(2) ' expect: 12 10 10 12
WScript.Echo Join(Filled(3, CInt(32766)), " ") ' expect: 32766 32767 32768 32769
Swap v, 1, 4 ' expect runtime error line 6: 9 Subscript out of range
