Class Bucket
    Public Items
    Private Sub Class_Initialize()
        Items = 0
    End Sub
End Class
Dim a, b
Set a = New Bucket
Set b = New Bucket
a.Items = a.Items + 5
WScript.Echo a.Items, b.Items ' expect: 5 0
