Class Tracker
    Public Name
    Private Sub Class_Terminate()
        WScript.Echo "gone " & Name
    End Sub
End Class
Dim a, b
Set a = New Tracker
a.Name = "A"
Set b = a
Set a = Nothing
WScript.Echo "still held" ' expect: still held
Set b = New Tracker ' expect: gone A
b.Name = "B"
Sub UseLocal()
    Dim l
    Set l = New Tracker
    l.Name = "local"
End Sub
UseLocal ' expect: gone local
WScript.Echo "end" ' expect: end
Set b = Nothing ' expect: gone B
