' A class whose instances each make an array of a million elements.
Class C
  Dim f(1000000)
End Class
Dim o
Do
  Set o = New C
Loop
