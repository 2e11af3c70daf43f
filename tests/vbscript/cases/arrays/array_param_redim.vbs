' A dynamic array passed ByRef can be resized by the callee.
Sub Grow(arr, n)
    ReDim Preserve arr(n)
    arr(n) = "new"
End Sub
Dim a()
ReDim a(0)
a(0) = "old"
Grow a, 2
WScript.Echo UBound(a), a(0), a(2) ' expect: 2 old new
