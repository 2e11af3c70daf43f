' A text of thirty million units made.
Dim n
Do
  n = String(30000000, "x")
Loop
