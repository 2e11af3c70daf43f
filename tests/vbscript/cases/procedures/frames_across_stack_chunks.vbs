' Frames deep enough to fill several of the engine's stack chunks keep their own variables, and
' every call's variables start empty, also where a chunk was used by an earlier call.
Function Walk(n, ByVal tag)
    Dim a, b, inner
    If Not IsEmpty(a) Or Not IsEmpty(b) Or Not IsEmpty(inner) Then
        Walk = "stale at " & n
        Exit Function
    End If
    a = "level" & n
    b = n * 2
    If n > 0 Then inner = Walk(n - 1, tag & "") Else inner = "ok"
    If inner <> "ok" Then
        Walk = inner
    ElseIf a <> "level" & n Or b <> n * 2 Or tag <> "t" Then
        Walk = "lost at " & n
    Else
        Walk = "ok"
    End If
End Function
WScript.Echo Walk(3000, "t") ' expect: ok
WScript.Echo Walk(2001, "t") ' expect: ok
WScript.Echo Walk(10, "t") ' expect: ok
