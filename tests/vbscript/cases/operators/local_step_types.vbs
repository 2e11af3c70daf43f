' A local stepped by a literal keeps the types of + and -: whatever it holds, and across the
' Integer and Long limits.
Function Step1(x)
    Dim v
    v = x
    v = v + 1
    Step1 = TypeName(v) & " " & v
End Function

Function Back(x)
    Dim v
    v = x
    v = v - 70000
    Back = TypeName(v) & " " & v
End Function

Sub Bump(n)
    n = n + 2
End Sub

WScript.Echo Step1(CInt(5)), Step1(CInt(32767)), Step1(CLng(7)) ' expect: Integer 6 Long 32768 Long 8
WScript.Echo Step1(2147483647), Step1(2.5), Step1("4") ' expect: Double 2147483648 Double 3.5 Double 5
WScript.Echo Step1(Empty), Step1(True), Step1(CByte(255)) ' expect: Integer 1 Integer 0 Integer 256
WScript.Echo Back(CInt(5)), Back(-2147483647) ' expect: Long -69995 Double -2147553647
Dim m
m = CInt(3)
Bump m
WScript.Echo TypeName(m), m ' expect: Integer 5
WScript.Echo Step1(Null) ' expect: Null
WScript.Echo Step1("x") ' expect runtime error line 6: 13 Type mismatch
