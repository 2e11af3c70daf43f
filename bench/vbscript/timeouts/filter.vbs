' An array of six hundred thousand texts filtered.
Dim a, n
a = Split(Space(600000), " ")
Do
  n = Filter(a, "x", False)
Loop
