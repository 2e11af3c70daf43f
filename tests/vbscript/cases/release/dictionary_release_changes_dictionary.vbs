' A dictionary's key or item released by Remove, RemoveAll, an overwrite or a key rename runs a
' Class_Terminate that changes the same dictionary: the change lands in a consistent dictionary.
Class Adder
    Public Key
    Public Sub Class_Terminate()
        On Error Resume Next
        d.Add Key, 1
        WScript.Echo "added " & Key & " " & Err.Number
    End Sub
End Class
Class Clearer
    Public Sub Class_Terminate()
        d.RemoveAll
        WScript.Echo "cleared"
    End Sub
End Class
Class QuietAdder
    Public Key
    Public Sub Class_Terminate()
        d.Add Key, 1
    End Sub
End Class
Function NewQuiet(k)
    Set NewQuiet = New QuietAdder
    NewQuiet.Key = k
End Function
Function NewAdder(k)
    Set NewAdder = New Adder
    NewAdder.Key = k
End Function
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", NewAdder("z")
d.Add "b", NewAdder("z")
d.RemoveAll
' expect: added z 0
' expect: added z 457
WScript.Echo d.Count ' expect: 1
For i = 1 To 100
    d.Add "k" & i, NewQuiet("n" & i)
Next
For i = 1 To 100
    d.Remove "k" & i
Next
WScript.Echo d.Count ' expect: 101
d.RemoveAll
d.Add "x", New Clearer
d("x") = 5 ' expect: cleared
WScript.Echo d.Count ' expect: 0
Set c = New Clearer
d.Add c, 1
d.Add "y", 2
Set c = Nothing
d.Key(d.Keys()(0)) = "renamed" ' expect: cleared
WScript.Echo d.Count ' expect: 0
d.Add "x", New Clearer
d.Remove "x" ' expect: cleared
WScript.Echo d.Count ' expect: 0
