' A whole skill script: card-back answers, a helper, script-level state and the entry function.
Dim firedTurn
firedTurn = -1

Function main(n)
    Select Case n
        Case 1
            main = "QV-Blade-02"
        Case 2
            main = "3#11"
        Case 3
            main = "連斬#1"
        Case 4
            main = "攻擊#1"
        Case 5
            main = "近#1"
        Case 6
            main = "劍2+#2"
        Case 7
            main = "劍2張以上時,#擲骰+2。#每回合一次。"
    End Select
End Function

Function CountOwn(cards, kind)
    Dim r
    CountOwn = 0
    For r = 1 To UBound(cards, 1)
        If cards(r, 1) = kind And cards(r, 5) = 1 And cards(r, 6) = 2 Then CountOwn = CountOwn + 1
    Next
End Function

Function atking(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, AtkingckVSS, AtkingckVSF, ZRTAtkingVSF, ZRTAtkingVSS, ZRTActualStatusVS, ZRTVSStageNum)
    atking = ""
    Select Case oNs
        Case 3
            If ZRTAtkingVSS(13) = 1 And CountOwn(ZRTPageCardNumVS, 1) >= 2 Then
                atking = "AtkingLineLight#1=AtkingTurnOnOff#1="
            Else
                atking = "AtkingLineLight#0=AtkingTurnOnOff#0="
            End If
        Case 11
            If AtkingckVSS(1, 1) = 1 And firedTurn <> ZRTAtkingVSS(9) Then
                firedTurn = ZRTAtkingVSS(9)
                atking = "AtkingStartPlay#1,1=PersonTotalDiceControl#1,1,2="
            End If
    End Select
End Function

Dim p(2, 3, 4, 30, 11), cards(4, 6), tot(2, 5), bf(2, 3, 1, 2), bs(2, 3, 1), ckS(8, 3), ckF(8, 1), hp(2, 3, 2), vss(20), st(2, 3, 2), stage(1)
Dim r
For r = 1 To 4
    cards(r, 1) = 1
    cards(r, 5) = 1
    cards(r, 6) = 2
Next
cards(4, 1) = 2
vss(13) = 1
vss(9) = 5
WScript.Echo Join(Split(main(7), "#"), "") ' expect: 劍2張以上時,擲骰+2。每回合一次。
WScript.Echo atking(3, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingLineLight#1=AtkingTurnOnOff#1=
ckS(1, 1) = 1
WScript.Echo atking(11, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingStartPlay#1,1=PersonTotalDiceControl#1,1,2=
WScript.Echo "[" & atking(11, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) & "]" ' expect: []
vss(9) = 6
WScript.Echo atking(11, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingStartPlay#1,1=PersonTotalDiceControl#1,1,2=
cards(2, 6) = 1
cards(3, 6) = 1
WScript.Echo atking(3, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingLineLight#0=AtkingTurnOnOff#0=
