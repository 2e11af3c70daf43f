Dim a()
ReDim a(2)
a(0) = 1
ReDim Preserve a(0)
WScript.Echo UBound(a), a(0) ' expect: 0 1
ReDim a(-1)
WScript.Echo UBound(a) ' expect: -1
