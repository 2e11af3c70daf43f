' A text that fails to compile defines none of its procedures or classes: the names keep what an
' earlier text gave them, and nothing points into the code that was thrown away.
ExecuteGlobal "Function Twice(a)" & vbLf & "Twice = ""first""" & vbLf & "End Function"
On Error Resume Next
ExecuteGlobal "Function Twice(a, a)" & vbLf & "End Function"
WScript.Echo Err.Number ' expect: 1041
Err.Clear
ExecuteGlobal "Class Box" & vbLf & "Function Take(a, a)" & vbLf & "End Function" & vbLf & "End Class"
WScript.Echo Err.Number ' expect: 1041
On Error GoTo 0
WScript.Echo Twice(1) ' expect: first
Set b = New Box
' expect runtime error line 12: 506 Class not defined
