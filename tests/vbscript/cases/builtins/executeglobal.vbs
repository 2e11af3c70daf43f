ExecuteGlobal "Function Triple(n): Triple = n * 3: End Function"
WScript.Echo Triple(4) ' expect: 12
Sub Define()
    ExecuteGlobal "Dim made: made = ""global"""
End Sub
Define
WScript.Echo made ' expect: global
ExecuteGlobal "Class Coin" & vbCrLf & "Public Side" & vbCrLf & "End Class"
Dim c
Set c = New Coin
c.Side = "heads"
WScript.Echo c.Side ' expect: heads
