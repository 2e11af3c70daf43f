Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
d.CompareMode = 1 ' expect runtime error line 4: 5 Invalid procedure call or argument
