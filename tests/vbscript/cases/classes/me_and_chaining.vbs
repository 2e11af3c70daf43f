Class Builder
    Private parts
    Private Sub Class_Initialize()
        parts = ""
    End Sub
    Public Function Add(s)
        parts = parts & s
        Set Add = Me
    End Function
    Public Function Text()
        Text = parts
    End Function
    Public Function IsSelf(o)
        IsSelf = (o Is Me)
    End Function
End Class
Dim b
Set b = New Builder
WScript.Echo b.Add("a").Add("b").Add("c").Text() ' expect: abc
WScript.Echo b.IsSelf(b) ' expect: True
