' `s = s & a & b`, the way scripts build a list: the first append to a text the variable shares
' with a literal or another variable, then appends to a text it alone holds, give what the
' general & gives, whatever the operands hold and wherever the variable lives.
Const SEP = ";"
Dim g, shared, n

Function Listed(t)
    Dim k, s
    s = ""
    For k = -1 To UBound(t)
        If k >= 0 Then s = s & "," & t(k) Else s = s & k
    Next
    Listed = s
End Function

Sub Grow(ByRef s, x)
    s = s & x & s
End Sub

Function Pieces()
    Dim s, i, l, d, e, b
    s = "start"
    i = 7
    l = 70000
    d = 2.5
    b = True
    s = s & i & l & "x"
    s = s & d & e & b & Null & SEP
    Pieces = s
End Function

WScript.Echo Listed(Array(1, "a", 70000, -32768, 2.5, True)) ' expect: -1,1,a,70000,-32768,2.5,True
WScript.Echo Pieces() ' expect: start770000x2.5True;
g = "g"
shared = g
g = g & 1 & g
WScript.Echo g, shared ' expect: g1g g
g = g & "+" & g
WScript.Echo g ' expect: g1g+g1g
n = "n"
Grow n, "-"
WScript.Echo n ' expect: n-n
Grow n, n
WScript.Echo n ' expect: n-nn-nn-n
shared = ""
Dim e
e = e & 5 & "!"
WScript.Echo e, TypeName(e) ' expect: 5! String
WScript.Echo Mismatch() ' expect: ab 13
WScript.Echo Pieces3() ' expect runtime error line 65: 13 Type mismatch

' A part that cannot be text stops the statement before the variable changes.
Function Mismatch()
    On Error Resume Next
    Dim s, a(1)
    s = "a"
    s = s & "b"
    s = s & "c" & a
    Mismatch = s & " " & Err.Number
End Function

Function Pieces3()
    Dim s, a(1)
    s = ""
    s = s & "b" & a
End Function
