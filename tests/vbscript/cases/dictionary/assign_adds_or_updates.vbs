Dim d
Set d = CreateObject("Scripting.Dictionary")
d("k") = 1
d("k") = d("k") + 1
d.Item("j") = "jay"
WScript.Echo d.Count, d("k"), d("j") ' expect: 2 2 jay
