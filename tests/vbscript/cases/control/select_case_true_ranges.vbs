' Ranges are written as conditions under Select Case True.
Function Band(n)
    Select Case True
        Case n < 0
            Band = "negative"
        Case n <= 10
            Band = "low"
        Case n <= 100
            Band = "mid"
        Case Else
            Band = "high"
    End Select
End Function
WScript.Echo Band(-5), Band(0), Band(10), Band(11), Band(1000) ' expect: negative low low mid high
