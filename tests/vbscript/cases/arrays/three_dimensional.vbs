Dim c(1, 2, 3)
c(1, 2, 3) = "corner"
c(0, 1, 2) = 7
WScript.Echo UBound(c, 1), UBound(c, 2), UBound(c, 3) ' expect: 1 2 3
WScript.Echo c(1, 2, 3), c(0, 1, 2) + 1, IsEmpty(c(0, 0, 0)) ' expect: corner 8 True
