' One condition site meets whole numbers and then other values: each compares as the first did
' the general way, since the whole-number test gives way as soon as a value is not whole.
Dim vals, v, i, out, n, g(2)
vals = Array(1, 2.5, "3", Empty, Null, True, 7, 40000, "abc")
For i = 0 To UBound(vals)
    v = vals(i)
    out = ""
    If v < 3 Then out = out & "lt" Else out = out & "ge"
    If Not (v = 7) And v <> 1 Then out = out & " a" Else out = out & " b"
    If (v >= 2 Or v = 1) Then out = out & " c" Else out = out & " d"
    Select Case v
        Case 1, 7: out = out & " one-or-seven"
        Case 40000: out = out & " long"
        Case 3: out = out & " three"
        Case Else: out = out & " other"
    End Select
    WScript.Echo out
Next
' expect: lt b c one-or-seven
' expect: lt a c other
' expect: ge a c three
' expect: lt a d other
' expect: ge b d other
' expect: lt a d other
' expect: ge b c one-or-seven
' expect: ge a c long
' expect: ge a c other
' A whole-number subject against cases that are not all whole literals.
For Each v In Array(2, 3, 5)
    Select Case v
        Case 2.0: WScript.Echo "two"
        Case "3": WScript.Echo "three"
        Case 5: WScript.Echo "five"
    End Select
Next
' expect: two
' expect: three
' expect: five
' Loop conditions over array elements, and an element out of bounds inside a condition.
n = 0
g(0) = 1: g(1) = 2: g(2) = 3
Do While n < 3 And g(n) > 0
    n = n + 1
    If n = 3 Then Exit Do
Loop
WScript.Echo n ' expect: 3
On Error Resume Next
If g(5) > 0 Then WScript.Echo "taken after error" ' expect: taken after error
WScript.Echo Err.Number ' expect: 9
