' The wine calling convention: one object carries the arrays by name to a wrapper function.
Class clsWineobj
    Public oNs, oPersonType
    Private store
    Private Sub Class_Initialize()
        Set store = CreateObject("Scripting.Dictionary")
    End Sub
    Public Sub AddInformation(str, Varray)
        Select Case str
            Case "ZRTAtkingVSF", "ZRTAtkingVSS", "AtkingPagetotVS", "ZRTVSBuffNum", "ZRTVSStageNum"
                store(str) = Varray
        End Select
    End Sub
    Public Function GetArray(str)
        If store.Exists(str) Then GetArray = store(str)
    End Function
End Class
Function buff(oNs, AtkingPagetotVS, ZRTAtkingVSF, ZRTAtkingVSS, ZRTVSBuffNum, oPersonType, ZRTVSStageNum)
    buff = "code=" & oNs & ",type=" & oPersonType & ",value=" & ZRTVSBuffNum(1) & ",pos=" & ZRTAtkingVSS(0) & ",hp=" & ZRTAtkingVSF(1, 1, 1)
End Function
Function WineEntryPoint(wineObj)
WineEntryPoint = buff(wineObj.oNs, wineObj.GetArray("AtkingPagetotVS"), wineObj.GetArray("ZRTAtkingVSF"), wineObj.GetArray("ZRTAtkingVSS"), wineObj.GetArray("ZRTVSBuffNum"), wineObj.oPersonType, wineObj.GetArray("ZRTVSStageNum"))
End Function
Dim o, tot(2, 5), hp(2, 3, 2), vss(20), bn(2), st(1)
hp(1, 1, 1) = 9
vss(0) = 1
bn(1) = 4
Set o = New clsWineobj
o.oNs = 20
o.oPersonType = 1
o.AddInformation "ZRTAtkingVSF", hp
o.AddInformation "ZRTAtkingVSS", vss
o.AddInformation "AtkingPagetotVS", tot
o.AddInformation "ZRTVSBuffNum", bn
o.AddInformation "ZRTVSStageNum", st
o.AddInformation "NotAnArray", 5
WScript.Echo WineEntryPoint(o) ' expect: code=20,type=1,value=4,pos=1,hp=9
WScript.Echo IsEmpty(o.GetArray("NotAnArray")) ' expect: True
