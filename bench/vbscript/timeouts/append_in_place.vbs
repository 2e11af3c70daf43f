' A text appended to in place, a million units at a time.
Dim s, t, i
t = Space(1000000)
Do
  s = ""
  For i = 1 To 30
    s = s & t
  Next
Loop
