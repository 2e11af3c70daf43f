' A method copies a ByVal variable argument once all its arguments are in, on a call site's
' first call (the general member call) and on the later ones (straight into the frame) alike.
Dim x, n, k, p
Function Bump()
    x = x + 10
    Bump = 0
End Function
Class Probe
    Function Seen(ByVal v, w, ByRef r)
        r = r + 1
        v = v + 100
        Seen = v & "/" & w
    End Function
End Class
Set p = New Probe
For k = 1 To 2
    x = 1
    n = 0
    WScript.Echo p.Seen(x, Bump(), n), x, n ' expect: 111/0 11 1
Next
' expect: 111/0 11 1
