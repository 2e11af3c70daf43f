Class Bank
    Public Sub Withdraw(ByRef purse, amount)
        purse = purse - amount
    End Sub
    Public Sub Peek(ByVal purse)
        purse = 0
    End Sub
End Class
Dim b, gold
Set b = New Bank
gold = 10
b.Withdraw gold, 3
WScript.Echo gold ' expect: 7
b.Peek gold
WScript.Echo gold ' expect: 7
