' Recursion as deep as scripts may need: five thousand levels, and back with the right values.
Function Depth(n)
    If n = 0 Then
        Depth = 0
    Else
        Depth = Depth(n - 1) + 1
    End If
End Function
WScript.Echo Depth(5000) ' expect: 5000

' A Sub that counts through a ByRef argument on the way down.
Sub Down(n, ByRef seen)
    seen = seen + 1
    If n > 0 Then Down n - 1, seen
End Sub
Dim count
count = 0
Down 9000, count
WScript.Echo count ' expect: 9001
