' An array of four million elements copied on write.
Dim a(4000000), b
Do
  b = a: b(0) = 1
Loop
