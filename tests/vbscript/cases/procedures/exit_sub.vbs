Sub Check(n)
    If n < 0 Then
        WScript.Echo "negative"
        Exit Sub
    End If
    WScript.Echo "ok " & n
End Sub
Check -1 ' expect: negative
Check 2 ' expect: ok 2
