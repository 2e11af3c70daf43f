' The counter is a Variant: passing 32767 makes it a Long instead of overflowing.
Dim i, n
n = 0
For i = 32760 To 32770
    n = n + 1
Next
WScript.Echo n, i, TypeName(i) ' expect: 11 32771 Long
