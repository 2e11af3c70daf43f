' Arrays are handed over by reference: a script that writes into one changes the caller's.
Function buff(oNs, AtkingPagetotVS, ZRTAtkingVSF, ZRTAtkingVSS, ZRTVSBuffNum, oPersonType, ZRTVSStageNum)
    ZRTVSBuffNum(1) = ZRTVSBuffNum(1) + 100
    buff = ""
End Function
Dim bn(2), e, r
bn(1) = 1
r = buff(1, e, e, e, bn, 1, e)
WScript.Echo bn(1) ' expect: 101
