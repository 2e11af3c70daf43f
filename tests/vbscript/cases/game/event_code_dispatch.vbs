Function ActualStatus(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, ZRTAtkingVSF, ZRTAtkingVSS, oPersonType, ZRTVSStageNum)
    Select Case oNs
        Case 46
            ' Damage pending: halve damage aimed at our own side.
            If ZRTVSStageNum(1) = 1 Then
                ActualStatus = "DamageChange#" & ZRTVSStageNum(4) \ 2 & "="
            Else
                ActualStatus = ""
            End If
        Case 76, 77
            ActualStatus = "Log#" & ZRTVSStageNum(3) & "="
        Case Else
            ActualStatus = ""
    End Select
End Function
Dim e, st(6)
st(1) = 1
st(4) = 7
WScript.Echo ActualStatus(46, e, e, e, e, e, e, e, 1, st) ' expect: DamageChange#3=
st(1) = 2
WScript.Echo "[" & ActualStatus(46, e, e, e, e, e, e, e, 1, st) & "]" ' expect: []
st(3) = "中毒"
WScript.Echo ActualStatus(77, e, e, e, e, e, e, e, 1, st) ' expect: Log#中毒=
