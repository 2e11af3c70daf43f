' An expression of nine thousand operators evaluated again and again.
Dim code, n
code = "1" & Replace(Space(9000), " ", "+1")
Do
  n = Eval(code)
Loop
