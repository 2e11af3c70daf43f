Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add "old", "value"
d.Key("old") = "new"
WScript.Echo d.Exists("old"), d.Exists("new"), d("new") ' expect: False True value
