' Class method and property calls on one object.
Class Counter
    Private total_
    Public Factor

    Private Sub Class_Initialize()
        total_ = 0
        Factor = 1
    End Sub

    Public Property Get Total()
        Total = total_
    End Property

    Public Property Let Total(v)
        total_ = v
    End Property

    Public Sub Add(n)
        total_ = (total_ + n * Factor) Mod 1000003
    End Sub

    Public Function Twice(n)
        Twice = n + n
    End Function
End Class

Dim c, i
Set c = New Counter
c.Factor = 3
For i = 1 To 500000
    c.Add c.Twice(i Mod 100)
    If c.Total > 500000 Then c.Total = c.Total - 499979
Next
WScript.Echo "classes = " & c.Total
