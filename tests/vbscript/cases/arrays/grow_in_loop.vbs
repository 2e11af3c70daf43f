Dim items(), n, i
n = -1
ReDim items(-1)
For i = 1 To 5
    n = n + 1
    ReDim Preserve items(n)
    items(n) = i * i
Next
WScript.Echo UBound(items), Join(items, ",") ' expect: 4 1,4,9,16,25
