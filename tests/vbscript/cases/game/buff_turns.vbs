' A buff script counts down its turns from the value and total it is handed.
Function main(n)
    Select Case n
        Case 1
            main = "QV-Guard"
        Case 2
            main = "20#49"
        Case 4
            main = "gif\buff\guard.gif"
    End Select
End Function
Function buff(oNs, AtkingPagetotVS, ZRTAtkingVSF, ZRTAtkingVSS, ZRTVSBuffNum, oPersonType, ZRTVSStageNum)
    Dim turnsLeft
    buff = ""
    If oNs = 20 Then
        turnsLeft = ZRTVSBuffNum(1) - 1
        If turnsLeft <= 0 Then
            buff = "PersonRemoveBuff#1," & ZRTAtkingVSS(0) & ",QV-Guard="
        Else
            buff = "PersonBuffValue#1," & ZRTAtkingVSS(0) & ",QV-Guard," & turnsLeft & "," & ZRTVSBuffNum(2) & "="
        End If
    End If
End Function
Dim tot(2, 5), hp(2, 3, 2), vss(20), bn(2), stage(1)
vss(0) = 2
bn(1) = 3
bn(2) = 3
WScript.Echo buff(20, tot, hp, vss, bn, 2, stage) ' expect: PersonBuffValue#1,2,QV-Guard,2,3=
bn(1) = 1
WScript.Echo buff(20, tot, hp, vss, bn, 2, stage) ' expect: PersonRemoveBuff#1,2,QV-Guard=
WScript.Echo "[" & buff(49, tot, hp, vss, bn, 2, stage) & "]" ' expect: []
WScript.Echo main(4) ' expect: gif\buff\guard.gif
