' Errors passed over under On Error Resume Next inside loops and procedures, and the loops'
' counters after they end.
Function Risky(n)
    Risky = 10 / (n - 2)
End Function

Dim i, r, log
On Error Resume Next
For i = 0 To 4
    r = Risky(i)
    If Err.Number <> 0 Then
        log = log & "[" & i & ":" & Err.Number & "]"
        Err.Clear
    Else
        log = log & "[" & i & "=" & r & "]"
    End If
Next
WScript.Echo log, i
Dim arr(2)
arr(5) = 1
WScript.Echo Err.Number, Err.Description
Err.Clear
On Error GoTo 0
i = 0
Do While i < 10
    i = i + 3
    If i = 6 Then Exit Do
Loop
WScript.Echo i
Select Case i Mod 4
    Case 0, 1: WScript.Echo "low"
    Case Else: WScript.Echo "high"
End Select
