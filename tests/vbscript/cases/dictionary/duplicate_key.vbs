Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add "k", 1
WScript.Echo d.Count ' expect: 1
d.Add "k", 2 ' expect runtime error line 5: 457 This key is already associated with an element of this collection
