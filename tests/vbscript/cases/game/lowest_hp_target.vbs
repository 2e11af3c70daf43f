' Picks the opponent's living character with the lowest HP, front first on ties.
Function LowestTarget(ZRTAtkingVSF)
    Dim pos, best, bestHp
    best = 0
    For pos = 1 To 3
        If ZRTAtkingVSF(2, pos, 1) >= 1 Then
            If best = 0 Or ZRTAtkingVSF(2, pos, 1) < bestHp Then
                best = pos
                bestHp = ZRTAtkingVSF(2, pos, 1)
            End If
        End If
    Next
    LowestTarget = best
End Function
Dim hp(2, 3, 2)
hp(2, 1, 1) = 8
hp(2, 2, 1) = 3
hp(2, 3, 1) = 0
WScript.Echo LowestTarget(hp) ' expect: 2
hp(2, 1, 1) = 3
WScript.Echo LowestTarget(hp) ' expect: 1
hp(2, 1, 1) = 0
hp(2, 2, 1) = -2
WScript.Echo LowestTarget(hp) ' expect: 0
