' A text that executes itself nests like a recursive call and ends the same way.
Dim s
s = "Execute s"
Execute s
' expect runtime error line 1: 28 Out of stack space
