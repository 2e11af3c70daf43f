' A Null condition is not True, so the Else branch runs.
If Null Then
    WScript.Echo "then"
Else
    WScript.Echo "else" ' expect: else
End If
Dim n
n = 0
Do While Null
    n = n + 1
Loop
WScript.Echo n ' expect: 0
