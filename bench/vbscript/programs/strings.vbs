' String building with &, the way scripts assemble command lists.
Dim k, j, s, total
total = 0
For k = 1 To 40000
    s = ""
    For j = 1 To 40
        s = s & "AtkingLineLight#" & j & "="
    Next
    total = total + Len(s)
Next
WScript.Echo "strings = " & total
