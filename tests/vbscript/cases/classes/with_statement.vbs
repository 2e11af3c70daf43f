Class Point
    Public X, Y
    Public Inner
End Class
Dim p
Set p = New Point
With p
    .X = 3
    .Y = 4
    WScript.Echo .X * .Y ' expect: 12
    Set .Inner = New Point
    With .Inner
        .X = 7
    End With
    WScript.Echo .Inner.X ' expect: 7
End With
WScript.Echo p.X + p.Y ' expect: 7
