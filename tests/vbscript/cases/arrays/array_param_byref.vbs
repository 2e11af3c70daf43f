Sub Fill(arr)
    arr(0) = "set"
End Sub
Sub FillCopy(ByVal arr)
    arr(0) = "copy"
End Sub
Dim a(1)
Fill a
WScript.Echo a(0) ' expect: set
FillCopy a
WScript.Echo a(0) ' expect: set
Dim d
d = Array(0, 0)
Fill d
WScript.Echo d(0) ' expect: set
