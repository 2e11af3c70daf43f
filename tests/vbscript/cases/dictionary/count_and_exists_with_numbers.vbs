Dim d, i
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 100
    d(i Mod 10) = i
Next
WScript.Echo d.Count, d(0), d(3) ' expect: 10 100 93
WScript.Echo d.Exists(10), d.Exists(9) ' expect: False True
