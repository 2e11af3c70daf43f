Function Counter()
    Dim c
    c = c + 1
    Counter = c
End Function
WScript.Echo Counter(), Counter(), Counter() ' expect: 1 1 1
