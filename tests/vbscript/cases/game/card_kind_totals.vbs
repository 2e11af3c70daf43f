' Sums card values per kind code over the card table, the way a skill weighs the field.
Function KindTotals(cards)
    Dim t(8), row, s, k
    For row = 1 To UBound(cards, 1)
        k = cards(row, 1)
        If k >= 1 And k <= 8 Then t(k) = t(k) + cards(row, 2)
    Next
    s = ""
    For k = 1 To 5
        s = s & k & ":" & t(k) & " "
    Next
    KindTotals = Trim(s)
End Function
Dim c(5, 6)
c(1, 1) = 1 : c(1, 2) = 3
c(2, 1) = 1 : c(2, 2) = 2.5
c(3, 1) = 2 : c(3, 2) = 4
c(4, 1) = 5 : c(4, 2) = 1
c(5, 1) = 0 : c(5, 2) = 9
WScript.Echo KindTotals(c) ' expect: 1:5.5 2:4 3: 4: 5:1
