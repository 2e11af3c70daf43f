Dim d, k, it
Set d = CreateObject("Scripting.Dictionary")
d.Add "z", 26
d.Add "a", 1
d.Add "m", 13
k = d.Keys
it = d.Items
WScript.Echo UBound(k), Join(k, ","), Join(it, ",") ' expect: 2 z,a,m 26,1,13
' Keys and Items are copies taken when asked.
d.Add "b", 2
WScript.Echo UBound(k), UBound(d.Keys) ' expect: 2 3
Dim e
Set e = CreateObject("Scripting.Dictionary")
WScript.Echo UBound(e.Keys), UBound(e.Items) ' expect: -1 -1
