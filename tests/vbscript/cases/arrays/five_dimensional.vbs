' The shape of the record array handed to character scripts.
Dim p(2, 3, 4, 30, 11)
p(1, 1, 1, 1, 1) = "name"
p(2, 3, 4, 30, 11) = "last"
WScript.Echo p(1, 1, 1, 1, 1), p(2, 3, 4, 30, 11), UBound(p, 4), UBound(p, 5) ' expect: name last 30 11
