Dim turns
turns = 3
Function main(n)
    Select Case n
        Case 1
            main = "中毒"
        Case 2
            main = "20"
        Case 3
            main = "每回合受到1點傷害,剩餘" & turns & "回合"
    End Select
End Function
Function ActualStatus(oNs, ZRTPersonVS, ZRTPageCardNumVS, AtkingPagetotVS, ZRTPersonBuffVSF, ZRTPersonBuffVSS, ZRTAtkingVSF, ZRTAtkingVSS, oPersonType, ZRTVSStageNum)
    ActualStatus = ""
    If oNs = 20 Then
        turns = turns - 1
        ActualStatus = "PersonBloodControl#1," & ZRTAtkingVSS(0) & ",1,1="
        If turns = 0 Then ActualStatus = ActualStatus & "ActualStatusEnd#1=" 
    End If
End Function
Dim e, vss(20), i
vss(0) = 2
WScript.Echo main(3) ' expect: 每回合受到1點傷害,剩餘3回合
For i = 1 To 3
    WScript.Echo ActualStatus(20, e, e, e, e, e, e, vss, 1, e)
Next
' expect: PersonBloodControl#1,2,1,1=
' expect: PersonBloodControl#1,2,1,1=
' expect: PersonBloodControl#1,2,1,1=ActualStatusEnd#1=
WScript.Echo main(3) ' expect: 每回合受到1點傷害,剩餘0回合
