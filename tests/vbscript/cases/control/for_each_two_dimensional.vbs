' For Each walks a multi-dimensional array with the first index varying fastest.
Dim m(1, 1), x, s
m(0, 0) = "a"
m(1, 0) = "b"
m(0, 1) = "c"
m(1, 1) = "d"
s = ""
For Each x In m
    s = s & x
Next
WScript.Echo s ' expect: abcd
