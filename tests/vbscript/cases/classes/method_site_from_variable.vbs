' A method called on an object a variable holds goes from the call site straight to the method
' the site met before; another class, Nothing, a private member, a wrong count and errors inside
' the method behave as on the first call.
Class Knight
    Public Atk, Log
    Public Function Power(ByVal d, ByRef seen)
        seen = seen + 1
        d = d * 2
        Power = Atk * d
    End Function
    Public Default Property Get Name()
        Name = "knight" & Atk
    End Property
    Public Property Get Scaled(k)
        Scaled = Atk * k
    End Property
    Public Sub Leave()
        Set hero = Nothing
        Log = Log & "left;"
    End Sub
    Public Sub Fail(n)
        Log = Log & "before;"
        n = 1 / n
        Log = Log & "after;"
    End Sub
    Private Function Hidden()
        Hidden = 1
    End Function
    Private Sub Class_Terminate()
        WScript.Echo "gone " & Atk
    End Sub
End Class
Class Archer
    Public Atk
    Public Function Power(d, seen)
        Power = -Atk * d
    End Function
    Public Default Function Name()
        Name = "archer"
    End Function
End Class

Dim hero, both(1), i, seen, d, total
Set both(0) = New Knight
both(0).Atk = 3
Set both(1) = New Archer
both(1).Atk = 5
seen = 0
d = 2
total = ""
For i = 0 To 3
    Set hero = both(i Mod 2)
    total = total & hero.Power(d, seen) & "," & hero.Name & "," & hero & ";"
Next
WScript.Echo total, seen, d ' expect: 12,knight3,knight3;-10,archer,archer;12,knight3,knight3;-10,archer,archer; 2 2
WScript.Echo both(0).Scaled(4), hero.Power(1 + 1, i) ' expect: 12 -10

Function Local(k)
    Dim c, n
    Set c = both(0)
    n = 0
    For k = 1 To 2
        Local = Local + c.Power(k, n) + c.Scaled(k)
    Next
    Local = Local & " " & n
End Function
WScript.Echo Local(0) ' expect: 27 2

' The instance stays while its method runs, even when the method empties the variable.
Set both(0) = Nothing
' expect: gone 3
Set hero = New Knight
hero.Atk = 7
hero.Log = ""
Dim keep
Set keep = hero
Set keep = Nothing
For i = 1 To 1
    hero.Leave
Next
' expect: gone 7
WScript.Echo TypeName(hero) ' expect: Nothing

Set hero = New Knight
hero.Atk = 1
hero.Log = ""
On Error Resume Next
For i = 1 To 2
    hero.Fail 0
    WScript.Echo Err.Number, hero.Log ' expect: 11 before;
    Err.Clear
    hero.Hidden
    WScript.Echo Err.Number ' expect: 438
    Err.Clear
    hero.Power 1
    WScript.Echo Err.Number ' expect: 450
    Err.Clear
Next
' expect: 11 before;before;
' expect: 438
' expect: 450
On Error GoTo 0
Set hero = Nothing
' expect: gone 1
For i = 1 To 2
    hero.Fail 1
Next
' expect runtime error line 106: 424 Object required
