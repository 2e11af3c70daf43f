Class Hero
    Private mHp
    Private Sub Class_Initialize()
        mHp = 10
    End Sub
    Public Property Get Hp()
        Hp = mHp
    End Property
    Public Property Let Hp(v)
        If v < 0 Then v = 0
        mHp = v
    End Property
    Public Property Get Alive()
        Alive = (mHp > 0)
    End Property
End Class
Dim h
Set h = New Hero
WScript.Echo h.Hp, h.Alive ' expect: 10 True
h.Hp = h.Hp - 4
WScript.Echo h.Hp ' expect: 6
h.Hp = -3
WScript.Echo h.Hp, h.Alive ' expect: 0 False
