' An active skill: counts its side's sword cards and answers with a command list.
Function atking(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, AtkingckVSS, AtkingckVSF, ZRTAtkingVSF, ZRTAtkingVSS, ZRTActualStatusVS, ZRTVSStageNum)
    Dim row, swords, cmd
    cmd = ""
    Select Case oNs
        Case 3
            swords = 0
            For row = 1 To UBound(ZRTPageCardNumVS, 1)
                If ZRTPageCardNumVS(row, 1) = 1 And ZRTPageCardNumVS(row, 5) = 1 And ZRTPageCardNumVS(row, 6) = 2 Then
                    swords = swords + 1
                End If
            Next
            If swords >= 2 Then
                cmd = "AtkingLineLight#1=AtkingTurnOnOff#1="
            Else
                cmd = "AtkingLineLight#0=AtkingTurnOnOff#0="
            End If
        Case 4
            If AtkingckVSS(1, 1) = 1 Then
                cmd = "PersonTotalDiceControl#1,1," & AtkingPagetotVS(1, 1) & "="
            End If
    End Select
    atking = cmd
End Function

Dim p(2, 3, 4, 30, 11), cards(6, 6), tot(2, 5), bf(2, 3, 1, 2), bs(2, 3, 1), ckS(8, 3), ckF(8, 1), hp(2, 3, 2), vss(20), st(2, 3, 2), stage(1)
Dim r
For r = 1 To 6
    cards(r, 1) = 1
    cards(r, 5) = 1
    cards(r, 6) = 1
Next
cards(2, 6) = 2
WScript.Echo atking(3, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingLineLight#0=AtkingTurnOnOff#0=
cards(5, 6) = 2
WScript.Echo atking(3, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: AtkingLineLight#1=AtkingTurnOnOff#1=
tot(1, 1) = 7
WScript.Echo "[" & atking(4, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) & "]" ' expect: []
ckS(1, 1) = 1
WScript.Echo atking(4, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) ' expect: PersonTotalDiceControl#1,1,7=
WScript.Echo "[" & atking(99, p, cards, tot, bf, bs, ckS, ckF, hp, vss, st, stage) & "]" ' expect: []
