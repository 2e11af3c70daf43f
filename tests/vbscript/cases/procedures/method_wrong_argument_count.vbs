Class Greeter
    Public Function Greet(name)
        Greet = "hi " & name
    End Function
End Class
Dim g
Set g = New Greeter
WScript.Echo g.Greet("you") ' expect: hi you
WScript.Echo g.Greet() ' expect runtime error line 9: 450 Wrong number of arguments or invalid property assignment
