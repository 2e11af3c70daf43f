' Against a number written in the code, text is compared as a number;
' against a number held in a variable, the number is always the smaller.
Dim s, n
s = "5"
n = 10
WScript.Echo s > 10, s < 10, s = 5 ' expect: False True True
WScript.Echo s > n, s = n ' expect: True False
WScript.Echo 10 > s ' expect: True
