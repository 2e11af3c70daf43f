' Many small Function and Sub calls with arguments, by value and by reference.
Function Add3(a, b, c)
    Add3 = a + b + c
End Function

Function Clamp(ByVal v, ByVal lo, ByVal hi)
    If v < lo Then v = lo
    If v > hi Then v = hi
    Clamp = v
End Function

Sub Bump(ByRef total, ByVal amount)
    total = (total + amount) Mod 1000003
End Sub

Dim i, s
s = 0
For i = 1 To 1000000
    Bump s, Clamp(Add3(i Mod 13, i Mod 7, 3), 5, 20)
Next
WScript.Echo "calls = " & s
