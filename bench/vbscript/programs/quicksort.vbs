' Recursive quicksort of 100,000 numbers, three times over: element reads, writes and swaps
' through an array parameter, as skills walk the arrays they are handed.
Sub QSort(a, lo, hi)
    Dim i, j, p, t
    i = lo
    j = hi
    p = a((lo + hi) \ 2)
    Do While i <= j
        Do While a(i) < p
            i = i + 1
        Loop
        Do While a(j) > p
            j = j - 1
        Loop
        If i <= j Then
            t = a(i)
            a(i) = a(j)
            a(j) = t
            i = i + 1
            j = j - 1
        End If
    Loop
    If lo < j Then QSort a, lo, j
    If i < hi Then QSort a, i, hi
End Sub

Dim n, a(), i, r, seed, s
n = 100000
ReDim a(n - 1)
s = 0
seed = 12345
For r = 1 To 3
    For i = 0 To n - 1
        seed = (seed * 1103 + 12345) Mod 1000003
        a(i) = seed
    Next
    QSort a, 0, n - 1
    For i = 1 To n - 1
        If a(i - 1) > a(i) Then s = s - 1000000
    Next
    For i = 0 To n - 1 Step 97
        s = (s + a(i) * ((i Mod 7) + 1)) Mod 1000003
    Next
Next
WScript.Echo "quicksort = " & s
