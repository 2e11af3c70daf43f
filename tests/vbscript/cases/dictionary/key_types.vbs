Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add 1, "number"
d.Add "1", "text"
WScript.Echo d.Count, d(1), d("1") ' expect: 2 number text
WScript.Echo d.Exists(1), d.Exists("1"), d.Exists(2) ' expect: True True False
WScript.Echo TypeName(d.Keys()(0)), TypeName(d.Keys()(1)) ' expect: Integer String
