Dim Name
Name = "global"
Class Person
    Public Name
    Public Function Describe()
        Describe = Name
    End Function
End Class
Dim p
Set p = New Person
p.Name = "member"
WScript.Echo p.Describe(), Name ' expect: member global
