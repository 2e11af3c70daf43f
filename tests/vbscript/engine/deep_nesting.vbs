' Nesting beyond the compiler's limit is an error, not a crash.
Execute "x = " & String(5000, "(") & "1" & String(5000, ")")
' expect runtime error line 2: 28 Out of stack space
