Class Item
    Public Name
End Class
Function MakeItem(n)
    Dim it
    Set it = New Item
    it.Name = n
    Set MakeItem = it
End Function
Dim a
Set a = MakeItem("sword")
WScript.Echo a.Name, TypeName(a) ' expect: sword Item
WScript.Echo MakeItem("shield").Name ' expect: shield
