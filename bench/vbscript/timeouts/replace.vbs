' A text of thirty million units with every unit replaced.
Dim s, n
s = Space(30000000)
Do
  n = Replace(s, " ", "")
Loop
