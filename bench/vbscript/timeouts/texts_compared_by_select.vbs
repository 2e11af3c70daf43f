' Two texts of thirty million units compared by Select Case.
Dim s, t
s = Space(30000000): t = Space(30000000)
Do
  Select Case s
  Case t
  End Select
Loop
