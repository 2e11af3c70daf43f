' Scripting.Dictionary as scripts keep state in it: text keys built per iteration, Exists,
' item reads and writes, Add, and walks over Keys.
Dim d, i, k, key, keys, s
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 300000
    key = "slot" & (i Mod 500) & "#" & (i Mod 7)
    If d.Exists(key) Then
        d(key) = (d(key) + i) Mod 1000
    Else
        d.Add key, i Mod 1000
    End If
Next
s = 0
For k = 1 To 20
    keys = d.Keys
    For i = 0 To UBound(keys)
        s = (s + d(keys(i)) + Len(keys(i))) Mod 1000003
    Next
Next
WScript.Echo "dicttext = " & s & " " & d.Count
