' Numeric loops with integer arithmetic; the sum is kept small so it stays a Long.
Dim i, j, s
s = 0
For i = 1 To 8000
    For j = 1 To 2000
        s = (s + i * 3 + (j Mod 7) + (i \ 5)) Mod 1000003
    Next
Next
WScript.Echo "loops = " & s
