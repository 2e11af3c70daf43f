Class Grid
    Private cells(2, 2)
    Public Property Get Cell(r, c)
        Cell = cells(r, c)
    End Property
    Public Property Let Cell(r, c, v)
        cells(r, c) = v
    End Property
End Class
Dim g
Set g = New Grid
g.Cell(1, 2) = "x"
WScript.Echo g.Cell(1, 2), IsEmpty(g.Cell(0, 0)) ' expect: x True
