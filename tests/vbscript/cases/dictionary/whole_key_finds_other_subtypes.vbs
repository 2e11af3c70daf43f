' A whole-number key read by `d(k)` finds entries whose key was stored as another subtype of the
' same value (a Double, a Boolean, a Currency), an Integer finds a Long, and a missing whole key
' is added as a whole key.
Dim d, k
Set d = CreateObject("Scripting.Dictionary")
d.Add 3.0, "three"
d.Add True, "true"
d.Add CCur(40000), "money"
d.Add CLng(7), "seven"
k = 3
WScript.Echo d(k), d(-1), d(40000), d(CInt(7)), d.Count ' expect: three true money seven 4
k = 8
WScript.Echo IsEmpty(d(k)), d.Count, TypeName(d.Keys()(4)) ' expect: True 5 Integer
d(k) = "eight"
WScript.Echo d(8.0), d.Exists(CByte(8)), d.Count ' expect: eight True 5
