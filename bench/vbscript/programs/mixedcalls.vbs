' Calls of the shapes skills are written in: a Select Case and a single-line If ... Else inside
' called functions, ByVal and ByRef parameters mixed in one call.
Function Weight(ByVal kind, n)
    Select Case kind
        Case 0: Weight = n
        Case 1, 2: Weight = n * 2
        Case 3: Weight = n + 7
        Case Else: Weight = 1
    End Select
End Function

Function Gap(a, ByVal b)
    If a > b Then Gap = a - b Else Gap = b - a
End Function

Sub Tally(ByRef total, ByVal amount, count)
    total = (total + amount) Mod 1000003
    count = count + 1
End Sub

Dim i, s, c
s = 0
c = 0
For i = 1 To 1000000
    Tally s, Gap(Weight(i Mod 5, i Mod 11), i Mod 13), c
Next
WScript.Echo "mixedcalls = " & s & " " & c
