' Four million numbers joined into a text.
Dim a(4000000), n, i
For i = 0 To 4000000: a(i) = i: Next
Do
  n = Join(a, "")
Loop
