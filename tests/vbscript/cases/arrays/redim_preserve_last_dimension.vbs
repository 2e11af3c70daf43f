Dim m()
ReDim m(1, 1)
m(1, 1) = 5
m(0, 1) = 4
ReDim Preserve m(1, 3)
WScript.Echo m(1, 1), m(0, 1), UBound(m, 1), UBound(m, 2) ' expect: 5 4 1 3
ReDim Preserve m(3, 3) ' expect runtime error line 7: 9 Subscript out of range
