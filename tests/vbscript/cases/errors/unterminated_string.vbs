Dim s
s = "abc ' expect error line 2
