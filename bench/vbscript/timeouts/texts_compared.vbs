' Two texts of thirty million units compared.
Dim s, t, n
s = Space(30000000): t = Space(30000000)
Do
  n = (s = t)
Loop
