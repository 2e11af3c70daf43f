Function Shout(ByVal s)
    s = UCase(s) & "!"
    Shout = s
End Function
Dim t
t = "go"
WScript.Echo Shout(t), t ' expect: GO! go
