' `d(k)` with a variable for the key, from the main code and a procedure's locals: numbers of any
' subtype name one entry, objects go by identity, a missing key is added, an array is refused.
Class Box
End Class
Dim d, k, o, p
Set d = CreateObject("Scripting.Dictionary")
Set o = New Box
Set p = New Box
d.Add 2, "two"
d.Add o, "first object"
k = 2.0
WScript.Echo d(k), TypeName(k) ' expect: two Double
k = CByte(2)
WScript.Echo d(k) ' expect: two
WScript.Echo d(o), IsEmpty(d(p)), d.Count ' expect: first object True 3

Function Look(dict, key)
    Look = dict(key)
End Function

WScript.Echo Look(d, 2), Look(d, "2") = "", d.Count ' expect: two True 4
k = Array(1)
WScript.Echo d(k) ' expect runtime error line 23: 13 Type mismatch
