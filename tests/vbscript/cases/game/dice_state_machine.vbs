' A skill that lights on the first call of a fight and fires on the next, across calls.
Dim stage
stage = 0
Function atking(oNs, a2, a3, a4, a5, a6, a7, a8, a9, ZRTAtkingVSS, a11, a12)
    atking = ""
    If ZRTAtkingVSS(13) <> 1 Then
        stage = 0
        Exit Function
    End If
    Select Case stage
        Case 0
            atking = "AtkingLineLight#1="
            stage = 1
        Case 1
            atking = "PersonTotalDiceControl#1,1,2=AtkingLineLight#0="
            stage = 2
    End Select
End Function
Dim vss(20), e, i
vss(13) = 1
For i = 1 To 3
    WScript.Echo i & ":" & atking(3, e, e, e, e, e, e, e, e, vss, e, e)
Next
vss(13) = 2
WScript.Echo "4:" & atking(3, e, e, e, e, e, e, e, e, vss, e, e)
vss(13) = 1
WScript.Echo "5:" & atking(3, e, e, e, e, e, e, e, e, vss, e, e)
' expect: 1:AtkingLineLight#1=
' expect: 2:PersonTotalDiceControl#1,1,2=AtkingLineLight#0=
' expect: 3:
' expect: 4:
' expect: 5:AtkingLineLight#1=
