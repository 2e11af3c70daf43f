Class Bare
End Class
Sub Show()
    WScript.Echo Err.Number & " " & Err.Description
    Err.Clear
End Sub
Function Two(a, b)
End Function
On Error Resume Next
Dim a(1), v, o, e
v = a(2)
Show ' expect: 9 Subscript out of range
v = 1 / 0
Show ' expect: 11 Division by zero
v = "x" * 2
Show ' expect: 13 Type mismatch
v = Mid("abc", 0)
Show ' expect: 5 Invalid procedure call or argument
v = CInt(99999)
Show ' expect: 6 Overflow
v = e.Prop
Show ' expect: 424 Object required
Set o = New Bare
v = o.Missing
Show ' expect: 438 Object doesn't support this property or method
v = Two(1)
Show ' expect: 450 Wrong number of arguments or invalid property assignment
v = CInt(Null)
Show ' expect: 94 Invalid use of Null
