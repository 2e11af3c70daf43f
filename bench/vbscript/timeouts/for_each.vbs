' For Each over an array of four million elements.
Dim a(4000000), x
Do
  For Each x In a
    Exit For
  Next
Loop
