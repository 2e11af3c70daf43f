Dim d, a
Set d = CreateObject("Scripting.Dictionary")
a = Array(1, 2)
d.Add "arr", a
a(0) = 99
WScript.Echo d("arr")(0) ' expect: 1
