Function Pair(x, y)
    Pair = Array(x, y)
End Function
WScript.Echo Pair(1, 2)(1) ' expect: 2
WScript.Echo UBound(Pair("a", "b")) ' expect: 1
Dim p
p = Pair(3, 4)
WScript.Echo p(0) + p(1) ' expect: 7
