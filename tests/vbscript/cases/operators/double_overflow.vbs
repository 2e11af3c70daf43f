Dim big
big = 1E308
WScript.Echo big * 10 ' expect runtime error line 3: 6 Overflow
