' The game's n-way choice: Int(Rnd * n) + 1 always lands in 1..n and hits every face.
Randomize 7
Dim seen(6), i, face, ok
ok = True
For i = 1 To 3000
    face = Int(Rnd * 6) + 1
    If face < 1 Or face > 6 Then ok = False Else seen(face) = True
Next
For i = 1 To 6
    If seen(i) <> True Then ok = False
Next
WScript.Echo ok ' expect: True
