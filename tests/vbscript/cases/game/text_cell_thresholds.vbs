' Record cells are text; scripts test them against numbers written in the script.
Function Stance(ZRTPersonVS)
    If ZRTPersonVS(1, 1, 1, 5, 1) >= 10 Then
        Stance = "strong"
    ElseIf ZRTPersonVS(1, 1, 1, 5, 1) > 3 Then
        Stance = "fair"
    Else
        Stance = "weak"
    End If
End Function
Dim rec(2, 3, 4, 30, 11)
rec(1, 1, 1, 5, 1) = "12"
WScript.Echo Stance(rec) ' expect: strong
rec(1, 1, 1, 5, 1) = "9"
WScript.Echo Stance(rec) ' expect: fair
rec(1, 1, 1, 5, 1) = "2"
WScript.Echo Stance(rec) ' expect: weak
