' Scripting.Dictionary: adds, lookups, Exists and removals with text keys.
Dim d, i, n, s, key
Set d = CreateObject("Scripting.Dictionary")
n = 200000
For i = 1 To n
    d.Add "k" & i, i
Next
s = 0
For i = 1 To 4 * n
    key = "k" & ((i * 7) Mod (n + 1000))
    If d.Exists(key) Then s = (s + d(key)) Mod 1000003
Next
For i = 1 To n Step 2
    d.Remove "k" & i
Next
WScript.Echo "dict = " & s & " " & d.Count
