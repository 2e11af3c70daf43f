' A negative argument reseeds; Rnd(-1) then Randomize n repeats a sequence.
Dim a1, a2, b1, b2
WScript.Echo Rnd(-1) = Rnd(-1) ' expect: True
Rnd -1
Randomize 10
a1 = Rnd
a2 = Rnd
Rnd -1
Randomize 10
b1 = Rnd
b2 = Rnd
WScript.Echo a1 = b1, a2 = b2 ' expect: True True
