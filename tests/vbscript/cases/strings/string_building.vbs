Dim s, i
s = ""
For i = 1 To 5
    If Len(s) > 0 Then s = s & ","
    s = s & i * i
Next
WScript.Echo s ' expect: 1,4,9,16,25
WScript.Echo Len(s), InStr(s, "16") ' expect: 11 7
' Appended in place: whole numbers of both sizes and signs, a double, a boolean and Null.
Dim n, m, low, d, b
n = -7
m = 40000
low = -2147483647 - 1
d = 2.5
b = True
s = "<"
s = s & n & "|" & m & "|" & low & "|" & d & "|" & b & Null & ">"
WScript.Echo s ' expect: <-7|40000|-2147483648|2.5|True>
