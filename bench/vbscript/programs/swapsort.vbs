' A recursive quicksort of 100,000 numbers, three times over, that partitions around the last
' element and swaps through a Sub of its own: a call for every swap, the array by reference.
Sub Swap(a, i, j)
    Dim t
    t = a(i)
    a(i) = a(j)
    a(j) = t
End Sub

Function Partition(a, lo, hi)
    Dim p, i, j
    p = a(hi)
    i = lo - 1
    For j = lo To hi - 1
        If a(j) <= p Then
            i = i + 1
            Swap a, i, j
        End If
    Next
    Swap a, i + 1, hi
    Partition = i + 1
End Function

Sub Sort(a, lo, hi)
    Dim p
    If lo < hi Then
        p = Partition(a, lo, hi)
        Sort a, lo, p - 1
        Sort a, p + 1, hi
    End If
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
    Sort a, 0, n - 1
    For i = 1 To n - 1
        If a(i - 1) > a(i) Then s = s - 1000000
    Next
    For i = 0 To n - 1 Step 97
        s = (s + a(i) * ((i Mod 7) + 1)) Mod 1000003
    Next
Next
WScript.Echo "swapsort = " & s
