' A text of thirty million units searched from its end without regard to case.
Dim s, n
s = Space(30000000)
Do
  n = InStrRev(s, "ab", -1, 1)
Loop
