' The failing procedure is left at once; the caller goes on with its next statement.
Dim trail
trail = ""
Sub Risky()
    trail = trail & "a"
    Dim x
    x = 1 / 0
    trail = trail & "b"
End Sub
On Error Resume Next
Risky
trail = trail & "c"
WScript.Echo trail, Err.Number ' expect: ac 11
