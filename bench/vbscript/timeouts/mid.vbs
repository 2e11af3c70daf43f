' A text of thirty million units cut.
Dim s, n
s = Space(30000000)
Do
  n = Mid(s, 2)
Loop
