Dim hits, x
hits = ""
x = 2
Select Case x
    Case 1 + 1
        hits = hits & "first"
    Case 2
        hits = hits & "second"
End Select
WScript.Echo hits ' expect: first
Select Case "x"
    Case "y"
        WScript.Echo "no"
End Select
WScript.Echo "no match is fine" ' expect: no match is fine
