Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
d.Add "b", 2
d.Add "c", 3
d.Remove "b"
WScript.Echo d.Count, d.Exists("b"), Join(d.Keys, ",") ' expect: 2 False a,c
d.RemoveAll
WScript.Echo d.Count ' expect: 0
d.Add "a", 9
WScript.Echo d("a") ' expect: 9
