Class Card
    Public Kind, Value
End Class
Dim deck(3), i, total
For i = 0 To 3
    Set deck(i) = New Card
    deck(i).Kind = "ATK"
    deck(i).Value = i + 1
Next
total = 0
Dim c
For Each c In deck
    total = total + c.Value
Next
WScript.Echo total ' expect: 10
