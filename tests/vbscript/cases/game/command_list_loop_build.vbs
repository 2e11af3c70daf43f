' Builds one command per living character of both sides over a 3-dimensional HP array.
Function HealAll(ZRTAtkingVSF, amount)
    Dim v, p, cmd
    cmd = ""
    For v = 1 To 2
        For p = 1 To 3
            If ZRTAtkingVSF(v, p, 1) >= 1 And ZRTAtkingVSF(v, p, 1) < ZRTAtkingVSF(v, p, 2) Then
                cmd = cmd & "PersonBloodControl#" & v & "," & p & ",2," & amount & "="
            End If
        Next
    Next
    HealAll = cmd
End Function
Dim hp(2, 3, 2), v, p
For v = 1 To 2
    For p = 1 To 3
        hp(v, p, 1) = 5
        hp(v, p, 2) = 10
    Next
Next
hp(1, 2, 1) = 10
hp(2, 1, 1) = 0
WScript.Echo HealAll(hp, 2) ' expect: PersonBloodControl#1,1,2,2=PersonBloodControl#1,3,2,2=PersonBloodControl#2,2,2,2=PersonBloodControl#2,3,2,2=
Dim parts
parts = Split(HealAll(hp, 2), "=")
WScript.Echo UBound(parts), "[" & parts(UBound(parts)) & "]" ' expect: 4 []
WScript.Echo Split(parts(2), "#")(0), Split(Split(parts(2), "#")(1), ",")(0) ' expect: PersonBloodControl 2
