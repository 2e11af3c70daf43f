' A script choosing one of three positions at random stays within 1..3.
Function PickTarget()
    PickTarget = Int(Rnd * 3) + 1
End Function
Randomize 11
Dim i, counts(3), t
For i = 1 To 300
    t = PickTarget()
    counts(t) = counts(t) + 1
Next
WScript.Echo counts(1) + counts(2) + counts(3), IsEmpty(counts(0)) ' expect: 300 True
