' A member site reached again goes to the member it found before, for variable members read and
' written, methods and Property Get alike; another class, a private member, a wrong argument
' count or a value of the wrong kind take the general call and its error.
Class Card
    Public Atk, Owner
    Private secret_
    Public Function Power(d)
        Power = Atk * d
    End Function
    Public Property Get Secret()
        Secret = secret_
    End Property
    Public Sub Reveal(v)
        secret_ = v
    End Sub
End Class
Class Buff
    Public Atk
    Public Function Power(d)
        Power = Atk + d
    End Function
End Class
Class Holder
    Public Name
    Public Sub Drop()
        Set h = Nothing
        WScript.Echo "still " & Name
    End Sub
    Private Sub Class_Terminate()
        WScript.Echo "gone " & Name
    End Sub
End Class

Dim cards(3), k, c, line, a1, a2, h, x
For k = 0 To 3
    If k Mod 2 = 0 Then
        Set cards(k) = New Card
    Else
        Set cards(k) = New Buff
    End If
    cards(k).Atk = k + 1
Next
' One site meets two classes in turn.
line = ""
For k = 0 To 3
    line = line & cards(k).Power(10) & " " & cards(k).Atk & " "
Next
WScript.Echo line ' expect: 10 1 12 2 30 3 14 4

Set c = New Card
For k = 1 To 2
    c.Atk = k * 5
    c.Reveal k
    WScript.Echo c.Atk, c.Power(k), c.Secret ' expect: 5 5 1
Next
' expect: 10 20 2

On Error Resume Next
For k = 1 To 2
    Err.Clear
    x = c.secret_
    WScript.Echo "private read", Err.Number ' expect: private read 438
    Err.Clear
    c.secret_ = 3
    WScript.Echo "private write", Err.Number ' expect: private write 438
    Err.Clear
    x = c.Power(1, 2)
    WScript.Echo "arguments", Err.Number ' expect: arguments 450
    Err.Clear
    Set c.Atk = 5
    WScript.Echo "set a number", Err.Number ' expect: set a number 424
    Err.Clear
    c.Owner = c
    WScript.Echo "object without default", Err.Number ' expect: object without default 438
Next
' expect: private read 438
' expect: private write 438
' expect: arguments 450
' expect: set a number 424
' expect: object without default 438
On Error GoTo 0

' An object member set and reached through another member; an array member indexed.
For k = 1 To 2
    Set c.Owner = New Buff
    c.Owner.Atk = k
    c.Atk = Array(4, 5, 6)
    WScript.Echo TypeName(c.Owner), c.Owner.Atk, c.Atk(k) ' expect: Buff 1 5
Next
' expect: Buff 2 6

' The value is taken before the object: here it changes the object the name holds.
Function Swap()
    Set c = a2
    Swap = 42
End Function
Set a1 = New Card
Set a2 = New Card
For k = 1 To 2
    a1.Atk = 0
    a2.Atk = 0
    Set c = a1
    c.Atk = Swap()
    WScript.Echo a1.Atk, a2.Atk ' expect: 0 42
Next
' expect: 0 42

' The instance lives until its method returns, though the method drops the last name of it.
For k = 1 To 2
    Set h = New Holder
    h.Name = "h" & k
    h.Drop
Next
' expect: still h1
' expect: gone h1
' expect: still h2
' expect: gone h2

With New Card
    For k = 1 To 2
        .Atk = k
        WScript.Echo .Atk, .Power(3) ' expect: 1 3
    Next
End With
' expect: 2 6

' Set into a variable takes objects only.
On Error Resume Next
For k = 1 To 2
    Err.Clear
    Set x = cards(k)
    WScript.Echo TypeName(x), Err.Number ' expect: Buff 0
    Set x = k
    WScript.Echo TypeName(x), Err.Number ' expect: Buff 424
Next
' expect: Card 0
' expect: Card 424
