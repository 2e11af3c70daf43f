Dim bonus
bonus = 3
Class Scorer
    Public Function Score(n)
        Score = n + bonus
    End Function
End Class
Dim s
Set s = New Scorer
WScript.Echo s.Score(4) ' expect: 7
bonus = 10
WScript.Echo s.Score(4) ' expect: 14
