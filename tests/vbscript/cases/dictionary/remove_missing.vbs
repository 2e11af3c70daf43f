Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
d.Remove "zzz" ' expect runtime error line 4: 32811 Element not found
