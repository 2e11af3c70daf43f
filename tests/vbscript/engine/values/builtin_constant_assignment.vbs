' The vb... constants cannot be assigned, at the top level or in a procedure; they keep their values.
On Error Resume Next
vbOK = 5
WScript.Echo Err.Number, vbOK ' expect: 501 1
Err.Clear
Sub Change
  vbCrLf = "x"
End Sub
Change
WScript.Echo Err.Number, Len(vbCrLf) ' expect: 501 2
