Sub BubbleSort(a)
    Dim i, j, t
    For i = UBound(a) - 1 To 0 Step -1
        For j = 0 To i
            If a(j) > a(j + 1) Then
                t = a(j)
                a(j) = a(j + 1)
                a(j + 1) = t
            End If
        Next
    Next
End Sub
Dim nums
nums = Array(5, 3, 9, 1, 7, 2)
BubbleSort nums
WScript.Echo Join(nums, " ") ' expect: 1 2 3 5 7 9
Dim words
words = Split("pear apple fig banana", " ")
BubbleSort words
WScript.Echo Join(words, " ") ' expect: apple banana fig pear
