' An element read with whole-number indexes goes straight to its place; an index of another
' type, a holder that is no array, a wrong count of indexes, or a name that has become a
' procedure takes the general read and its conversion or error.
Dim a(4), m(2, 3), i, j, v, s, o
Class Box
End Class
For i = 0 To 4
    a(i) = i * 10
Next
a(3) = "text"
Set a(4) = New Box
For i = 0 To 2
    For j = 0 To 3
        m(i, j) = i & j
    Next
Next
i = 2
v = a(i)
WScript.Echo v, a(i + 1), m(i, i + 1) ' expect: 20 text 23
Set o = a(i + 2)
WScript.Echo TypeName(o) ' expect: Box

' Other index types are converted.
For Each j In Array(1.6, "3", Empty, False)
    v = a(j)
    WScript.Echo TypeName(j), v
Next
' expect: Double 20
' expect: String text
' expect: Empty 0
' expect: Boolean 0
On Error Resume Next
For Each j In Array(5, -1, Null)
    Err.Clear
    v = a(j)
    WScript.Echo "index", Err.Number
Next
' expect: index 9
' expect: index 9
' expect: index 94
s = 5
Err.Clear
v = s(1)
WScript.Echo "no array", Err.Number ' expect: no array 13
Err.Clear
i = 1
v = m(i)
WScript.Echo "indexes", Err.Number ' expect: indexes 9

' A name read as an element, then defined as a function.
For i = 1 To 2
    Err.Clear
    v = Empty
    v = g(2)
    WScript.Echo "g", Err.Number, v
    If i = 1 Then ExecuteGlobal "Function g(n): g = n * 100: End Function"
Next
' expect: g 13
' expect: g 0 200
On Error GoTo 0

' Elements of an array handed by reference.
Function Total(arr, n)
    Dim k, t, x
    For k = 0 To n
        x = arr(k)
        t = t + x
    Next
    Total = t
End Function
Dim b(3)
For i = 0 To 3
    b(i) = i + 1
Next
WScript.Echo Total(b, 3) ' expect: 10
