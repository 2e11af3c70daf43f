Randomize 3
Dim i, pick, ok
ok = True
For i = 1 To 500
    pick = Int(3 * Rnd) + 1
    If pick < 1 Or pick > 3 Or pick <> Int(pick) Then ok = False
Next
WScript.Echo ok ' expect: True
