Function NumKind(v)
    Select Case v
        Case 1, 2, 3
            NumKind = "small"
        Case 4
            NumKind = "four"
        Case Else
            NumKind = "other"
    End Select
End Function
Function TextKind(v)
    Select Case v
        Case "a", "b"
            TextKind = "letter"
        Case "10"
            TextKind = "ten"
        Case Else
            TextKind = "other"
    End Select
End Function
WScript.Echo NumKind(1), NumKind(3), NumKind(4), NumKind(9), NumKind(2.5) ' expect: small small four other other
WScript.Echo TextKind("b"), TextKind("10"), TextKind("A"), TextKind("c") ' expect: letter ten other other
