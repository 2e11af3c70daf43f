WScript.Echo "10" < "9" ' expect: True
WScript.Echo 10 < 9 ' expect: False
WScript.Echo "abc" < "abd" ' expect: True
WScript.Echo "B" < "a" ' expect: True
WScript.Echo "abc" = "ABC" ' expect: False
WScript.Echo "" < "a" ' expect: True
WScript.Echo "a" < "ab" ' expect: True
Dim n, s
n = 10
s = "9"
' A number compared with a string held in variables is always the smaller.
WScript.Echo n < s ' expect: True
WScript.Echo n = s ' expect: False
s = "10"
WScript.Echo n = s ' expect: False
WScript.Echo n = CInt(s) ' expect: True
WScript.Echo CStr(n) = s ' expect: True
