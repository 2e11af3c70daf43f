' Procedures anywhere in the script are known before the top-level code runs.
WScript.Echo Later(2) ' expect: 4
Greet
Function Later(n)
    Later = n * 2
End Function
Sub Greet()
    WScript.Echo "hello" ' expect: hello
End Sub
