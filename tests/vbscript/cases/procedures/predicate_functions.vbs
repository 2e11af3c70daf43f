' A function that answers a comparison of its arguments' elements is asked as any other, whatever
' the elements hold (whole numbers, a text, nothing), from an If or as a value, after it is defined
' again, and with an index out of range, whose error is the function's.
Function IsSword(cards, k)
    IsSword = cards(k, 1) = 1
End Function
Function IsShield(cards, k)
    IsShield = cards(k, 1) = 2
End Function
Function Count(cards)
    Dim k, n
    n = 0
    For k = 1 To UBound(cards, 1)
        If IsSword(cards, k) Then n = n + 1
        If IsShield(cards, k) Then n = n + 10
    Next
    Count = n
End Function
Function Marks(cards)
    Dim k, m
    For k = 1 To UBound(cards, 1)
        m = m & IsSword(cards, k) & " "
    Next
    Marks = m
End Function
Function Outside(cards)
    Dim k
    k = 9
    Outside = IsSword(cards, k)
End Function
Dim c(3, 2)
c(1, 1) = 1
c(2, 1) = 2
c(3, 1) = 1
WScript.Echo Count(c), Marks(c) ' expect: 12 True False True
c(2, 1) = "1"
c(3, 1) = Empty
WScript.Echo Count(c), Marks(c) ' expect: 2 True True False
ExecuteGlobal "Function IsShield(cards, k): IsShield = cards(k, 1) = 1: End Function"
WScript.Echo Count(c) ' expect: 22
WScript.Echo Outside(c)
' expect runtime error line 5: 9 Subscript out of range
