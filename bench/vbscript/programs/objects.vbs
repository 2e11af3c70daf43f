' Objects of a script class kept in a Scripting.Dictionary and walked with method and property
' calls, as skills keep cards and buffs.
Class Card
    Public Atk, Def, Place
    Private hits_

    Public Function Power(dist)
        Power = Atk * dist + Def
    End Function

    Public Sub Hit(n)
        hits_ = hits_ + n
        If hits_ > 1000 Then hits_ = hits_ - 1000
    End Sub

    Public Property Get Hits()
        Hits = hits_
    End Property
End Class

Dim d, c, i, r, s
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 400
    Set c = New Card
    c.Atk = i Mod 9
    c.Def = i Mod 5
    c.Place = (i Mod 3) + 1
    d.Add i, c
Next
s = 0
For r = 1 To 2000
    For i = 1 To 400
        Set c = d(i)
        s = (s + c.Power(r Mod 3 + 1)) Mod 1000003
        If c.Place = (r Mod 3) + 1 Then c.Hit i Mod 7
    Next
Next
For i = 1 To 400
    s = (s + d(i).Hits) Mod 1000003
Next
WScript.Echo "objects = " & s & " " & d.Count
