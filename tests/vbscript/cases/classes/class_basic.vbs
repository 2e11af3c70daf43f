Class Point
    Public X, Y
    Function Sum()
        Sum = X + Y
    End Function
    Sub Move(dx, dy)
        X = X + dx
        Y = Y + dy
    End Sub
End Class
Dim p
Set p = New Point
WScript.Echo IsEmpty(p.X) ' expect: True
p.X = 1
p.Y = 2
WScript.Echo p.Sum() ' expect: 3
p.Move 10, 20
WScript.Echo p.X, p.Y, p.Sum ' expect: 11 22 33
WScript.Echo TypeName(p), IsObject(p), VarType(p) ' expect: Point True 9
