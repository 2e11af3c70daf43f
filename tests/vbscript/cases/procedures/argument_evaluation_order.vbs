Dim trail
trail = ""
Function Note(s)
    trail = trail & s
    Note = s
End Function
Function Cat3(a, b, c)
    Cat3 = a & b & c
End Function
WScript.Echo Cat3(Note("x"), Note("y"), Note("z")), trail ' expect: xyz xyz
