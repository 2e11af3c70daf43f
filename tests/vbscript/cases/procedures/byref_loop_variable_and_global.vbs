Dim total
total = 0
Sub AddTo(acc, v)
    acc = acc + v
End Sub
Dim i
For i = 1 To 4
    AddTo total, i
Next
WScript.Echo total ' expect: 10
