Class Tracker
    Public Name
    Private Sub Class_Initialize()
        WScript.Echo "init"
    End Sub
    Private Sub Class_Terminate()
        WScript.Echo "terminate " & Name
    End Sub
End Class
Dim t
Set t = New Tracker ' expect: init
t.Name = "one"
Set t = Nothing ' expect: terminate one
WScript.Echo "after" ' expect: after
