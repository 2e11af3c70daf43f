' Writes to array elements through whole-number indexes keep every general rule.
Class Box
End Class
Function Shrink()
    ReDim c(1)
    Shrink = 1
End Function
Dim a(3, 1), b, c(), i, k
i = 1 : k = 1.5
a(i + 1, 0) = 7
b = a
b(i + 1, 0) = 8
WScript.Echo a(2, 0), b(2, 0) ' expect: 7 8
a(k, 0) = "half"
WScript.Echo a(2, 0) ' expect: half
Set a(0, i) = New Box
WScript.Echo TypeName(a(0, 1)) ' expect: Box
ReDim c(3)
c(i) = Shrink()
WScript.Echo UBound(c), c(1) ' expect: 1 1
c(i + 2) = Shrink() ' expect runtime error line 21: 9 Subscript out of range
