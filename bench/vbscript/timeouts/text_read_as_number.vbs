' A text of thirty million blanks and a digit read as a number.
Dim s, n
s = Space(30000000) & "1"
Do
  n = s + 1
Loop
