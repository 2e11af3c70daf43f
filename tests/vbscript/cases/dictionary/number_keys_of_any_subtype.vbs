' Number keys match by value whatever their subtype: Integer, Long, Byte, Double and Currency
' keys of one value name one entry, True names the entry of -1, and a text of digits is its own key.
Dim d
Set d = CreateObject("Scripting.Dictionary")
d.Add 1, "one"
d.Add 70000, "big"
d.Add -1, "minus"
d.Add 2.5, "half"
WScript.Echo d(CLng(1)), d(CByte(1)), d(1.0), d(CCur(1)), d("1") = "" ' expect: one one one one True
WScript.Echo d(70000.0), d(True), d(5 / 2), d.Exists(2), d.Count ' expect: big minus half False 5
d(CDbl(70000)) = "changed"
WScript.Echo d(70000), TypeName(d.Keys()(1)), d.Count ' expect: changed Long 5
