Class Node
    Public Value
    Private mNext
    Public Property Set NextNode(n)
        Set mNext = n
    End Property
    Public Property Get NextNode()
        Set NextNode = mNext
    End Property
End Class
Dim a, b
Set a = New Node
Set b = New Node
a.Value = "first"
b.Value = "second"
Set a.NextNode = b
WScript.Echo a.NextNode.Value ' expect: second
WScript.Echo a.NextNode Is b ' expect: True
