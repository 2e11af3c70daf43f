' Every index is evaluated before any is converted; a count that does not fit the array is out of
' range before an index of the wrong type is a mismatch, and a left-out index is no number.
Dim g(2, 2), m, v
ReDim m(1, 1)
Function Noted(x)
    WScript.Echo "index " & x
    Noted = x
End Function
Sub Touch(x)
End Sub
On Error Resume Next
g(, 1) = 1
WScript.Echo Err.Number ' expect: 13
Err.Clear
v = g(1, )
WScript.Echo Err.Number ' expect: 13
Err.Clear
v = m(0, m, 1)
WScript.Echo Err.Number ' expect: 9
Err.Clear
m(0, m, 1) = 1
WScript.Echo Err.Number ' expect: 9
Err.Clear
Touch m(0, m, 1)
WScript.Echo Err.Number ' expect: 9
Err.Clear
v = m("a", Noted(1), 1) ' expect: index 1
WScript.Echo Err.Number ' expect: 9
Err.Clear
v = m("a", Noted(0)) ' expect: index 0
WScript.Echo Err.Number ' expect: 13
Err.Clear
g(Noted(7), "b") = 1 ' expect: index 7
WScript.Echo Err.Number ' expect: 13
On Error GoTo 0
v = m(0, m)
' expect runtime error line 36: 13 Type mismatch
