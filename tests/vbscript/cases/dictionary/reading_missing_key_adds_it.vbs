Dim d, v
Set d = CreateObject("Scripting.Dictionary")
v = d("missing")
WScript.Echo IsEmpty(v), d.Count, d.Exists("missing") ' expect: True 1 True
