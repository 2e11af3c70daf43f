' An element named with no index, of an array without dimensions (before any ReDim, after Erase)
' or with some, is out of range: read, written, handed on by reference, in a procedure or not.
On Error Resume Next
Dim a(), b(2), v
Sub Take(x) : x = 5 : End Sub
Function Local()
    Dim c()
    Local = c()
End Function
v = a()
WScript.Echo Err.Number ' expect: 9
Err.Clear
a() = 1
WScript.Echo Err.Number ' expect: 9
Err.Clear
v = b()
WScript.Echo Err.Number ' expect: 9
Err.Clear
b() = 1
WScript.Echo Err.Number ' expect: 9
Err.Clear
Take a()
WScript.Echo Err.Number ' expect: 9
Err.Clear
ReDim a(1)
Erase a
v = a()
WScript.Echo Err.Number ' expect: 9
On Error GoTo 0
WScript.Echo Local()
' expect runtime error line 8: 9 Subscript out of range
