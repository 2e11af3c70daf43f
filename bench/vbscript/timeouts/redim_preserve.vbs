' An array of four million elements resized with its elements kept.
Dim a(), i
ReDim a(4000000)
Do
  i = 1 - i
  ReDim Preserve a(4000000 - i)
Loop
