' Code compiled at run time reports VBScript's own compile error numbers and texts.
Sub Try(code)
    On Error Resume Next
    ExecuteGlobal code
    WScript.Echo Err.Number & " " & Err.Description
End Sub
Try "x = (1" ' expect: 1006 Expected ')'
Try "x = ""abc" ' expect: 1033 Unterminated string constant
Try "x = 1 @ 2" ' expect: 1032 Invalid character
Try "x = 1 2" ' expect: 1025 Expected end of statement
Try "Exit For" ' expect: 1039 Invalid 'exit' statement
Try "Dim dup" & vbCrLf & "Dim dup" ' expect: 1041 Name redefined
Try "Foo(1, 2)" ' expect: 1044 Cannot use parentheses when calling a Sub
