' Text work as scripts do it: build a command text with &, then walk it with InStr and Mid.
Dim k, j, s, p, q, total, part
total = 0
For k = 1 To 3000
    s = ""
    For j = 1 To 30
        s = s & "CMD" & (j Mod 9) & "=" & (k Mod 97) & ";"
    Next
    p = 1
    Do
        q = InStr(p, s, ";")
        If q = 0 Then Exit Do
        part = Mid(s, p, q - p)
        total = (total + Len(part) + InStr(part, "=")) Mod 1000003
        p = q + 1
    Loop
Next
WScript.Echo "textscan = " & total
