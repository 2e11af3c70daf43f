' The keys of a dictionary of a million entries listed.
Dim d, i, k
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 1000000: d.Add i, i: Next
Do
  k = d.Keys
Loop
