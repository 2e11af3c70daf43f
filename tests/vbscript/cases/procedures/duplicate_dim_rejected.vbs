Dim a
Dim a ' expect error line 2
