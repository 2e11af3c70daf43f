' A whole skill script: card-back answers, a helper, script-level state and the entry function.
Dim firedTurn
firedTurn = -1

Function main(n)
    Select Case n
        Case 1
            main = "QV-Blade-02"
        Case 2
            main = "11#42#43#50"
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
    Dim ready, lit
    atking = ""
    ' Ready: the own side attacks with two sword cards of its own on the field.
    ready = ZRTAtkingVSS(13) = 1 And CountOwn(ZRTPageCardNumVS, 1) >= 2
    lit = (AtkingckVSS(1, 1) = 1)
    Select Case oNs
        Case 42, 43
            ' A card was played, taken back or turned: light or darken to match.
            If ready And Not lit Then
                atking = "AtkingLineLight#1=AtkingTurnOnOff#1="
            ElseIf lit And Not ready Then
                atking = "AtkingLineLight#2=AtkingTurnOnOff#2="
            End If
        Case 11
            If lit And firedTurn <> ZRTAtkingVSS(9) Then
                firedTurn = ZRTAtkingVSS(9)
                atking = "BattleSendMessage#連斬: +2=PersonTotalDiceControl#1,1,2="
            End If
        Case 50
            If lit Then atking = "AtkingLineLight#2=AtkingTurnOnOff#2="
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
WScript.Echo atking(42, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingLineLight#1=AtkingTurnOnOff#1=
ckS(1, 1) = 1
WScript.Echo "[" & atking(43, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) & "]" ' expect: []
WScript.Echo atking(11, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: BattleSendMessage#連斬: +2=PersonTotalDiceControl#1,1,2=
WScript.Echo "[" & atking(11, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) & "]" ' expect: []
vss(9) = 6
WScript.Echo atking(11, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: BattleSendMessage#連斬: +2=PersonTotalDiceControl#1,1,2=
cards(2, 6) = 1
cards(3, 6) = 1
WScript.Echo atking(42, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingLineLight#2=AtkingTurnOnOff#2=
WScript.Echo atking(50, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingLineLight#2=AtkingTurnOnOff#2=
