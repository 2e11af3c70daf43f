On Error Resume Next
Dim i, ok, v
ok = 0
For i = -2 To 2
    Err.Clear
    v = 10 \ i
    If Err.Number = 0 Then ok = ok + 1
Next
WScript.Echo ok ' expect: 4
