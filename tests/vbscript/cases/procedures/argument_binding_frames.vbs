' A frame's variables start Empty on every call, whatever the caller's or an earlier call's held,
' however that call ended.
Function Depth(n, ByRef seen)
    Dim mine
    If Not IsEmpty(mine) Then seen = seen + 1
    mine = "taken"
    If n = 0 Then
        Depth = 0
        Exit Function
    End If
    Depth = 1 + Depth(n - 1, seen)
    If mine <> "taken" Then seen = seen + 100
End Function
Dim seen
seen = 0
WScript.Echo Depth(30, seen), seen ' expect: 30 0
Function Leave(flag)
    Dim a, b
    If flag Then
        a = "left"
        Set b = New RegExpLike
        Exit Function
    End If
    Leave = TypeName(a) & " " & TypeName(b)
End Function
Class RegExpLike
End Class
Leave True
WScript.Echo Leave(False) ' expect: Empty Empty
' ByRef through several levels reaches the first caller's variable, and the recursion's own
' argument is a value each time.
Sub CountDown(n, ByRef total)
    total = total + n
    If n > 0 Then CountDown n - 1, total
End Sub
Dim t
t = 0
CountDown 10, t
WScript.Echo t ' expect: 55
Sub Recount(ByRef n, ByRef total)
    total = total + 1
    If n > 0 Then
        n = n - 1
        Recount n, total
    End If
End Sub
Dim k
k = 4
t = 0
Recount k, t
WScript.Echo k, t ' expect: 0 5
' Class methods: a ByRef local and element, a ByVal copy taken after every argument.
Class Acc
    Public Sub AddTo(ByRef target, ByVal amount)
        target = target + amount
    End Sub
End Class
Dim o, v, cells(1)
Set o = New Acc
v = 1
cells(0) = 10
o.AddTo v, 2
o.AddTo cells(0), v
o.AddTo 5, 5
WScript.Echo v, cells(0) ' expect: 3 13
