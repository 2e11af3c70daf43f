' A chain of & builds its text once, and never changes a text that a variable, a literal, a
' function's result or an object's field still holds.
Dim a, b, c, g, i
a = "x"
b = a & "y" & "z"
WScript.Echo a, b ' expect: x xyz
Function Kept()
    Kept = g
End Function
g = "keep"
c = Kept() & "!" & "?"
WScript.Echo g, c ' expect: keep keep!?
Class Named
    Public Name
End Class
Set n = New Named
n.Name = "box"
For i = 1 To 2
    c = n.Name & i & "#" & (i * 40000)
    WScript.Echo n.Name, c
Next
' expect: box box1#40000
' expect: box box2#80000
For i = 1 To 2
    WScript.Echo "a" & "b" & i & -32768 & 2.5 & Null & True
Next
' expect: ab1-327682.5True
' expect: ab2-327682.5True
WScript.Echo Mid("abcdef", 2, 3) & "|" & Len(b & b) ' expect: bcd|6
