' Arithmetic on array elements, locals and globals of every number type, and texts built and cut:
' the paths the engine takes fast have a general twin to agree with.
Dim a(4), i, s, total
For i = 0 To 4
    a(i) = i * 3 - 2
Next
a(2) = a(2) + 0.5
a(3) = CLng(a(3)) * 40000
total = 0
For i = 0 To 4
    total = total + a(i) \ 2 + a(i) Mod 3
Next
WScript.Echo total, TypeName(total), a(3), TypeName(a(3))
s = ""
For i = 1 To 12
    s = s & Chr(64 + i)
    If Len(s) Mod 4 = 0 Then s = s & "-"
Next
WScript.Echo s, Mid(s, 3, 4), InStr(s, "-"), Replace(s, "-", "+"), UCase(LCase(s)) = s
WScript.Echo 7 / 2, 7 \ 2, -7 Mod 3, 2 ^ 10, "3" + 4, "3" & 4, CInt("12") + 0.25
