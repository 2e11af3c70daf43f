' Overwriting an array element whose old object's Class_Terminate resizes or erases that array:
' the write completes first, then the terminator runs, on every path that writes an element.
Class Shrinker
    Public Sub Class_Terminate()
        ReDim arr(0)
        WScript.Echo "shrunk"
    End Sub
End Class
Class Grower
    Public Sub Class_Terminate()
        ReDim Preserve grid(3, 5000)
        WScript.Echo "grown"
    End Sub
End Class
ReDim arr(5)
Set arr(2) = New Shrinker
arr(2) = 5 ' expect: shrunk
WScript.Echo UBound(arr) ' expect: 0
Set arr(0) = New Shrinker
arr(0) = "text" ' expect: shrunk
WScript.Echo UBound(arr) ' expect: 0
Set arr(0) = New Shrinker
Set arr(0) = Nothing ' expect: shrunk
For i = 1 To 3
    ReDim arr(5)
    Set arr(i) = New Shrinker
    arr(i) = i
Next
' expect: shrunk
' expect: shrunk
' expect: shrunk
ReDim grid(3, 2)
Set grid(1, 1) = New Grower
grid(1, 1) = 7 ' expect: grown
WScript.Echo UBound(grid, 2) ' expect: 5000
ReDim arr(5)
Set arr(1) = New Shrinker
ReDim arr(2) ' expect: shrunk
WScript.Echo UBound(arr) ' expect: 0
ReDim arr(5)
Set arr(4) = New Shrinker
ReDim Preserve arr(1) ' expect: shrunk
WScript.Echo UBound(arr) ' expect: 0
Dim fixed(3)
Set fixed(1) = New Shrinker
Set fixed(2) = New Shrinker
Erase fixed
' expect: shrunk
' expect: shrunk
WScript.Echo "ok" ' expect: ok
