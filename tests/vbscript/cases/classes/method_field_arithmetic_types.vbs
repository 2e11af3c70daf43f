' A method's arithmetic on its own variables takes the types of + and * whatever they hold.
Class Card
    Public Atk, Def
    Private hits_

    Public Function Power(dist)
        Power = Atk * dist + Def
    End Function

    Public Function Hit(n)
        hits_ = hits_ + n
        Hit = TypeName(hits_) & " " & hits_
    End Function
End Class

Dim c
Set c = New Card
c.Atk = CInt(3)
c.Def = CInt(4)
WScript.Echo c.Power(2), TypeName(c.Power(2)) ' expect: 10 Integer
c.Atk = CInt(300)
WScript.Echo c.Power(200), TypeName(c.Power(200)) ' expect: 60004 Long
c.Def = 2.5
WScript.Echo c.Power(1) ' expect: 302.5
c.Def = "7"
WScript.Echo c.Power(1) ' expect: 307
c.Atk = 2147483647
c.Def = 1
WScript.Echo c.Power(1), TypeName(c.Power(1)) ' expect: 2147483648 Double
WScript.Echo c.Hit(CInt(32767)), c.Hit(1) ' expect: Integer 32767 Long 32768
c.Atk = "x"
WScript.Echo c.Power(1) ' expect runtime error line 7: 13 Type mismatch
