Class Bag
    Private items()
    Private count
    Private Sub Class_Initialize()
        ReDim items(-1)
        count = 0
    End Sub
    Public Sub Add(v)
        ReDim Preserve items(count)
        items(count) = v
        count = count + 1
    End Sub
    Public Property Get Size()
        Size = count
    End Property
    Public Function All()
        All = Join(items, ",")
    End Function
End Class
Dim b
Set b = New Bag
b.Add "x"
b.Add "y"
b.Add "z"
WScript.Echo b.Size, b.All() ' expect: 3 x,y,z
