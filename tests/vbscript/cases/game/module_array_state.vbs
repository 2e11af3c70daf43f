' A script keeps a growing history in a script-level array between runs.
Dim history(), used
used = 0
ReDim history(0)
Function passive(oNs, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, oPersonType, a13)
    ReDim Preserve history(used)
    history(used) = oNs
    used = used + 1
    passive = "seen#" & Join(history, ",") & "="
End Function
Dim e
WScript.Echo passive(3, e, e, e, e, e, e, e, e, e, e, 1, e) ' expect: seen#3=
WScript.Echo passive(4, e, e, e, e, e, e, e, e, e, e, 1, e) ' expect: seen#3,4=
WScript.Echo passive(49, e, e, e, e, e, e, e, e, e, e, 2, e) ' expect: seen#3,4,49=
WScript.Echo UBound(history) ' expect: 2
