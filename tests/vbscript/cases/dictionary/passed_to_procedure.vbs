Sub Tally(dict, key)
    If dict.Exists(key) Then
        dict(key) = dict(key) + 1
    Else
        dict.Add key, 1
    End If
End Sub
Dim d, w
Set d = CreateObject("Scripting.Dictionary")
For Each w In Split("a b a c a b", " ")
    Tally d, w
Next
WScript.Echo d("a"), d("b"), d("c"), d.Count ' expect: 3 2 1 3
