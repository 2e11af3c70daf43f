Class ListNode
    Public Value
    Public NextNode
End Class
Dim head, n, i, s
Set head = Nothing
For i = 1 To 4
    Set n = New ListNode
    n.Value = i
    Set n.NextNode = head
    Set head = n
Next
s = ""
Set n = head
Do Until n Is Nothing
    s = s & n.Value
    Set n = n.NextNode
Loop
WScript.Echo s ' expect: 4321
