Dim created
created = 0
Class Unit
    Public Id
    Private Sub Class_Initialize()
        created = created + 1
        Id = created
    End Sub
End Class
Dim u1, u2, u3
Set u1 = New Unit
Set u2 = New Unit
Set u3 = New Unit
WScript.Echo created, u1.Id, u3.Id ' expect: 3 1 3
