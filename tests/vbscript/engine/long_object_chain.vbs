' Freeing a long chain of objects must not nest one native frame per link.
Class Node
  Public NextNode
End Class
Dim head, n, i
Set head = Nothing
For i = 1 To 150000
  Set n = New Node
  Set n.NextNode = head
  Set head = n
Next
Set n = Nothing
Set head = Nothing
WScript.Echo "freed" ' expect: freed
