' Inside a function its bare name is the value being returned, so lists can be built on it.
Function atking(oNs, count)
    Dim i
    atking = ""
    For i = 1 To count
        atking = atking & "AtkingLineLight#" & i & "="
    Next
End Function
Function Total(a, b)
    Total = a
    Total = Total + b
End Function
WScript.Echo atking(3, 2) ' expect: AtkingLineLight#1=AtkingLineLight#2=
WScript.Echo Total(4, 5) ' expect: 9
