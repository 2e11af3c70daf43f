' A text of four million blanks split.
Dim a
On Error Resume Next
Do
  a = Split(Space(4000000), " ")
Loop
