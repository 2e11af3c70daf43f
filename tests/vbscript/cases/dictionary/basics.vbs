Dim d
Set d = CreateObject("Scripting.Dictionary")
WScript.Echo TypeName(d), d.Count ' expect: Dictionary 0
d.Add "a", 1
d.Add "b", "two"
WScript.Echo d.Count, d.Item("a"), d("b") ' expect: 2 1 two
WScript.Echo d.Exists("a"), d.Exists("z") ' expect: True False
WScript.Echo d.Count ' expect: 2
