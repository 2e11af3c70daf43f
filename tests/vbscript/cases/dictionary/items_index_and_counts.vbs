Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add "x", "first"
d.Add "y", "second"
WScript.Echo d.Items()(1), d.Keys()(0) ' expect: second x
WScript.Echo UBound(d.Items) + 1 = d.Count ' expect: True
