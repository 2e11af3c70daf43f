Function Check(n)
    If n > 3 Then Err.Raise 5
    Check = n
End Function
WScript.Echo Check(1) ' expect: 1
WScript.Echo Check(4) ' expect runtime error line 2: 5 Invalid procedure call or argument
