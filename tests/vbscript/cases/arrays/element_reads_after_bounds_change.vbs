' Element reads and writes by a local index while the array changes shape between them: a ReDim
' to more dimensions, to none, an Erase, and an array handed by reference and resized by a callee.
' Each read must see the bounds the array has at that moment.
Function ReadAt(a, i)
    ReadAt = a(i) + 0
End Function

Function Below(a, i, p)
    Below = a(i) < p
End Function

Function Between(a, i, b, j)
    Between = a(i) < b(j)
End Function

Sub Grow(a)
    ReDim Preserve a(UBound(a) + 2)
End Sub

Sub Reshape(a)
    ReDim a(2, 2)
End Sub

Function WalkAndGrow(a)
    Dim i, n
    i = 0
    n = 0
    Do While a(i) < 100
        If i = UBound(a) Then
            Grow a
            a(i + 1) = 50
            a(i + 2) = 200
        End If
        a(i) = a(i) + 1
        i = i + 1
        n = n + 1
    Loop
    WalkAndGrow = n & ":" & UBound(a)
End Function

Function CopyDown(a, i, j)
    Dim t
    t = a(i)
    a(i) = a(j)
    a(j) = t
    CopyDown = a(0) & "," & a(1) & "," & a(2)
End Function

Function Pick(a, i)
    Dim t
    t = a(i)
    Pick = t
End Function

Function Unwrap(a, i)
    a = a(i)
    Unwrap = a
End Function

Sub Put(a, i, t)
    a(i) = 5
    a(i + 1) = t
End Sub

Class Box
    Public Default Property Get Value
        Value = 42
    End Property
End Class

Dim v(), w(), r
ReDim v(2)
v(0) = 5
v(1) = 6
v(2) = 7
WScript.Echo ReadAt(v, 2), Below(v, 0, 6), Below(v, 2, 6) ' expect: 7 True False
w = Array(6, "x", 2.5)
WScript.Echo Between(v, 0, w, 0), Between(v, 1, w, 2), Between(w, 2, v, 0) ' expect: True False True
WScript.Echo CopyDown(v, 0, 2), CopyDown(w, 1, 2) ' expect: 7,6,5 6,2.5,x

' An element copied into a variable: an object gives its default value, an array stays one,
' and the variable that held the array may take its own element.
ReDim w(2)
Set w(0) = New Box
w(1) = "s"
w(2) = Array(1, 2)
WScript.Echo Pick(w, 0), Pick(w, 1), UBound(Pick(w, 2)), Unwrap(Array(7, 8), 1) ' expect: 42 s 1 8
' Whole numbers over a text, an object and an array; the caller's copy keeps its elements.
r = w
Put w, 0, 6
Put w, 1, CLng(7)
WScript.Echo w(0), w(1), TypeName(w(2)), TypeName(r(0)), r(1) ' expect: 5 5 Long Box s

On Error Resume Next
' From one dimension to two: one index no longer fits.
ReDim v(1, 1)
v(1, 1) = 4
r = Below(v, 1, 5)
WScript.Echo "2-D", Err.Number ' expect: 2-D 9
Err.Clear
r = ReadAt(v, 0)
WScript.Echo "2-D read", Err.Number ' expect: 2-D read 9
Err.Clear
' An empty array, and an array that Erase emptied.
ReDim v(-1)
r = Below(v, 0, 5)
WScript.Echo "empty", Err.Number ' expect: empty 9
Err.Clear
ReDim v(3)
Erase v
r = ReadAt(v, 0)
WScript.Echo "erased", Err.Number ' expect: erased 9
Err.Clear
r = CopyDown(v, 0, 1)
WScript.Echo "erased swap", Err.Number ' expect: erased swap 9
Err.Clear
On Error GoTo 0

' A callee resizes the array the loop walks: the new elements are read, the grown bound holds.
v = Array(0, 0, 0)
WScript.Echo WalkAndGrow(v), v(3), v(2) ' expect: 4:4 51 1
' A callee makes it two-dimensional: the next read by one index fails at its own line.
v = Array(1, 2, 3)
Reshape v
WScript.Echo CopyDown(v, 0, 1) ' expect runtime error line 43: 9 Subscript out of range
