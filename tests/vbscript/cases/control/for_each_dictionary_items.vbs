Dim d, v, s
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
d.Add "b", 20
d.Add "c", 300
s = 0
For Each v In d.Items
    s = s + v
Next
WScript.Echo s ' expect: 321
