' Cases that list whole-number literals only: the first case listing the subject's value runs,
' whatever its position in the list, and subjects that are not whole numbers compare as always.
Function Kind(v)
    Select Case v
        Case 5, -1
            Kind = "five or minus one"
        Case 3, 5
            Kind = "three"
        Case 100000, 7
            Kind = "big or seven"
        Case 0
            Kind = "zero"
        Case Else
            Kind = "other"
    End Select
End Function
Dim v, out
For Each v In Array(5, 3, -1, 7, 100000, 0, 4, 5.0, "7", "x", Empty, True, Null, 3.5)
    out = out & Kind(v) & ";"
Next
WScript.Echo out ' expect: five or minus one;three;five or minus one;big or seven;big or seven;zero;other;five or minus one;big or seven;other;zero;five or minus one;other;other;
Select Case 8
    Case 1, 2
        WScript.Echo "no"
End Select
WScript.Echo "no match, no else" ' expect: no match, no else
