' A Dictionary's default member read and written straight, with a value or key that changes
' which dictionary the name holds, in a class field, and on objects that are no dictionary.
Dim d, first, second
Set first = CreateObject("Scripting.Dictionary")
Set second = CreateObject("Scripting.Dictionary")
Set d = first
Function Swap(v)
    Set d = second
    Swap = v
End Function
d("a") = Swap(5)
WScript.Echo first.Count, second("a") ' expect: 0 5
Set d = first
first("k") = "old"
second("k") = "new"
WScript.Echo d(Swap("k")), TypeName(d) ' expect: old Dictionary
Class Tally
    Private m
    Private Sub Class_Initialize()
        Set m = CreateObject("Scripting.Dictionary")
    End Sub
    Public Function Bump(k)
        m(k) = m(k) + 1
        Bump = m(k)
    End Function
    Public Default Property Get Value(i)
        Value = i * 10
    End Property
End Class
Dim t
Set t = New Tally
t.Bump "x"
WScript.Echo t.Bump("x"), t(4) ' expect: 2 40
Dim c
Set c = CreateObject("Scripting.Dictionary")
Set c("n") = t
WScript.Echo TypeName(c("n")) ' expect: Tally
Dim e
Set e = Nothing
e("x") = 1 ' expect runtime error line 40: 424 Object required
