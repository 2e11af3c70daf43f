Randomize 42
Dim i, r, ok
ok = True
For i = 1 To 2000
    r = Rnd
    If r < 0 Or r >= 1 Then ok = False
Next
WScript.Echo ok, TypeName(r) ' expect: True Single
