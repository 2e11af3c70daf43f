' Script-level variables keep their values from one call to the next.
Dim usedCount, lastCode
usedCount = 0
Function passive(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, AtkingckVSS, AtkingckVSF, ZRTAtkingVSF, ZRTAtkingVSS, ZRTActualStatusVS, oPersonType, ZRTVSStageNum)
    usedCount = usedCount + 1
    If usedCount > 2 Then
        passive = ""
    Else
        passive = "AtkingLineLight#1=note#" & usedCount & "," & lastCode & "="
    End If
    lastCode = oNs
End Function
Dim e
WScript.Echo passive(10, e, e, e, e, e, e, e, e, e, e, 1, e) ' expect: AtkingLineLight#1=note#1,=
WScript.Echo passive(11, e, e, e, e, e, e, e, e, e, e, 1, e) ' expect: AtkingLineLight#1=note#2,10=
WScript.Echo "[" & passive(12, e, e, e, e, e, e, e, e, e, e, 2, e) & "]" ' expect: []
WScript.Echo usedCount, lastCode ' expect: 3 12
