Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add "a", 1
On Error Resume Next
d.Add "a", 2
WScript.Echo Err.Number, d.Count, d("a") ' expect: 457 1 1
Err.Clear
d.Add "b", 2
d.Key("b") = "a"
WScript.Echo Err.Number, d.Exists("b") ' expect: 457 True
