Class Buff
    Public Name, Turns
End Class
Dim d, b
Set d = CreateObject("Scripting.Dictionary")
Set b = New Buff
b.Name = "shield"
b.Turns = 2
d.Add b.Name, b
d("shield").Turns = d("shield").Turns - 1
WScript.Echo b.Turns ' expect: 1
Dim got
Set got = d("shield")
WScript.Echo got Is b, IsObject(d.Item("shield")) ' expect: True True
Set d("other") = New Buff
WScript.Echo d.Count, TypeName(d("other")) ' expect: 2 Buff
