' A text of a quarter of a million statements compiled again and again.
Dim code
code = Replace(Space(250000), " ", "x=1" & vbCrLf)
Do
  ExecuteGlobal code
Loop
