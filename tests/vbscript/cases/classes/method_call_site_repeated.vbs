' A call site that reaches the same class again takes a shorter way to the method: the second
' and later calls must pass arguments, check visibility and count arguments as the first did.
Class Purse
    Public Total
    Private Sub Class_Initialize()
        Total = 0
    End Sub
    Public Sub AddTo(ByRef gold, ByVal amount)
        gold = gold + amount
        amount = 0
        Total = Total + 1
    End Sub
    Public Property Get Item(i)
        Item = "item" & i
    End Property
    Private Function Secret()
        Secret = 42
    End Function
    Public Function Twice()
        Twice = Secret() + Me.Secret
    End Function
End Class

Dim p, gold, k, stepSize, first
Set p = New Purse
gold = 0
stepSize = 5
For k = 1 To 3
    p.AddTo gold, stepSize
Next
WScript.Echo gold, stepSize, p.Total ' expect: 15 5 3

For k = 1 To 2
    WScript.Echo p.Item(k), p.Twice() ' expect: item1 84
Next
' expect: item2 84

' The object is the one named before the arguments ran, even when they replace it.
Function Renew()
    Set p = New Purse
    Renew = 1
End Function
Set first = p
For k = 1 To 2
    p.AddTo gold, Renew()
Next
WScript.Echo first.Total, p.Total, gold ' expect: 4 0 17

On Error Resume Next
For k = 1 To 2
    gold = p.Secret()
    WScript.Echo Err.Number ' expect: 438
    Err.Clear
Next
' expect: 438
For k = 1 To 2
    p.AddTo gold
    WScript.Echo Err.Number ' expect: 450
    Err.Clear
Next
' expect: 450
