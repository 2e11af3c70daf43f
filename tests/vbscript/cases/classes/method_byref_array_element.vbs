' An array element handed to a ByRef parameter of a method is written back, as for a Sub or
' Function; a ByVal parameter leaves it alone. Each call is made twice so that the call site
' has seen the class before the second time.
Class Purse
    Public Coins(2)
    Public Sub Take(ByRef v, amount)
        v = v - amount
    End Sub
    Public Function Doubled(v)
        v = v * 2
        Doubled = v
    End Function
    Public Sub Look(ByVal v)
        v = -1
    End Sub
    Public Property Let Stamp(v, value)
        v = value
    End Property
    Public Sub Inside()
        Take Coins(0), 1
        Call Take(Coins(1), 2)
        WScript.Echo Doubled(Coins(2))
    End Sub
    Public Sub ShrinkAndSet(ByRef v)
        ReDim d(0)
        v = 99
    End Sub
End Class
Dim p, a(3), g(1, 1), i
Set p = New Purse
a(1) = 10
For i = 1 To 2
    p.Take a(1), 3
Next
WScript.Echo a(1) ' expect: 4
For i = 1 To 2
    WScript.Echo p.Doubled(a(1))
Next
' expect: 8
' expect: 16
WScript.Echo a(1) ' expect: 16
p.Look a(1)
WScript.Echo a(1) ' expect: 16
g(1, 0) = 5
p.Take g(1, 0), 2
WScript.Echo g(1, 0) ' expect: 3
p.Stamp(a(2)) = "stamped"
WScript.Echo a(2) ' expect: stamped
p.Coins(0) = 5
p.Coins(1) = 5
p.Coins(2) = 5
p.Inside ' expect: 10
WScript.Echo p.Coins(0), p.Coins(1), p.Coins(2) ' expect: 4 3 10
i = 3
p.Take a(i), 1
WScript.Echo a(3) ' expect: -1
' The callee shrinks the array: the element is gone and nothing is written back.
ReDim d(3)
p.ShrinkAndSet d(3)
WScript.Echo UBound(d), d(0) = Empty ' expect: 0 True
