Dim s
s = "abc ' expect compile error line 2: 1033 Unterminated string constant
