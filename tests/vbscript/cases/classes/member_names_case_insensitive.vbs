Class Stats
    Public Attack
    Public Function DOUBLED()
        doubled = attack * 2
    End Function
End Class
Dim s
Set s = New Stats
s.ATTACK = 4
WScript.Echo s.attack, s.Doubled() ' expect: 4 8
