' Appending to a string variable must never change another variable that shares the text.
Dim s, t, i
s = "a"
t = s
s = s & "b" & 1
WScript.Echo s, t ' expect: ab1 a
For i = 1 To 3
  t = s
  s = s & i & Null & True
Next
WScript.Echo s, t ' expect: ab11True2True3True ab11True2True
Function Grow(x)
  x = x & "!"
  Grow = x
End Function
Dim u
u = "q"
u = u & Grow(u)
WScript.Echo u ' expect: qq!
