' A class with a default member and a dictionary inside, read in conditions, arithmetic and texts.
Class Counter
    Private seen
    Public Name
    Private Sub Class_Initialize()
        Set seen = CreateObject("Scripting.Dictionary")
    End Sub
    Public Default Property Get Total()
        Total = seen.Count
    End Property
    Public Sub Add(key)
        If Not seen.Exists(key) Then seen.Add key, Len(key)
    End Sub
    Public Function Longest()
        Dim k, best
        best = ""
        For Each k In seen.Keys
            If Len(k) > Len(best) Then best = k
        Next
        Longest = best
    End Function
End Class

Dim c, w
Set c = New Counter
c.Name = "words"
For Each w In Split("sword spear shield move sword special move", " ")
    c.Add w
Next
WScript.Echo c.Name, c, c + 1, c.Longest()
If c > 4 Then WScript.Echo "more than four"
WScript.Echo TypeName(c), IsObject(c), c = 5
