' Two texts of thirty million units compared without regard to case.
Dim s, t, n
s = Space(30000000): t = Space(30000000)
Do
  n = StrComp(s, t, 1)
Loop
