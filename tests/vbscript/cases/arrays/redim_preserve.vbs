Dim a()
ReDim a(2)
a(0) = "p"
a(1) = "q"
a(2) = "r"
ReDim Preserve a(4)
WScript.Echo UBound(a), a(0), a(2), IsEmpty(a(4)) ' expect: 4 p r True
ReDim Preserve a(1)
WScript.Echo UBound(a), Join(a, "") ' expect: 1 pq
