Class Validator
    Public Sub Check(n)
        If n < 0 Then Err.Raise 5001, "Validator", "negative value"
    End Sub
End Class
Dim v
Set v = New Validator
v.Check 1
WScript.Echo "ok" ' expect: ok
v.Check -1 ' expect runtime error line 3: 5001 negative value
