' A comparison of an element read by a local index, inside procedures whose array and index are
' locals: every kind of element and index compares as the general operators say.
Function Below(a, i, p)
    Below = a(i) < p
End Function

Function CountBelow(a, p)
    Dim i, n
    i = 0
    n = 0
    Do While i <= UBound(a)
        If a(i) < p Then n = n + 1
        i = i + 1
    Loop
    CountBelow = n
End Function

Sub Walk(a, p)
    Dim i
    i = 0
    Do While a(i) < p
        i = i + 1
    Loop
    WScript.Echo "stopped at " & i
End Sub

Dim v(4), t
v(0) = 3
v(1) = 70000
v(2) = 2.5
v(3) = "10"
WScript.Echo Below(v, 0, 4), Below(v, 1, 4), Below(v, 2, 3), Below(v, 3, 9) ' expect: True False True False
WScript.Echo Below(v, 4, 1), Below(v, 4, -1) ' expect: True False
WScript.Echo Below(v, "1", 70001), Below(v, 1.6, 3) ' expect: True True
WScript.Echo Below(v, CInt(0), 4), Below(v, CLng(0), 3) ' expect: True False
WScript.Echo CountBelow(Array(5, 1, 9, 2, 7), 6) ' expect: 3
Walk Array(1, 2, 3, 9, 4), 5 ' expect: stopped at 3
t = 5
WScript.Echo Below(t, 0, 1) ' expect runtime error line 4: 13 Type mismatch
