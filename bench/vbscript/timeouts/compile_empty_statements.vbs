' A text of two million empty statements compiled again and again.
Dim code
code = String(1900000, ":")
Do
  ExecuteGlobal code
Loop
