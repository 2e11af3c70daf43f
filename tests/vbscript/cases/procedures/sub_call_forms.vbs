Sub Show(x)
    WScript.Echo "show " & x
End Sub
Sub Two(a, b)
    WScript.Echo a & "+" & b
End Sub
Call Show("a") ' expect: show a
Show "b" ' expect: show b
Show("c") ' expect: show c
Two 1, 2 ' expect: 1+2
Call Two(3, 4) ' expect: 3+4
