' `name(i)` handed to a ByRef parameter is an element, written back, only while the name holds an
' array; a call of a procedure or of an object's default member is a temporary.
Sub Twice(n)
    n = n * 2
End Sub
Class Table
    Public Cells(1)
    Public Default Function Cell(i)
        Cell = Cells(i)
    End Function
    Public Sub DoubleOwn()
        Twice Cells(1)
    End Sub
End Class
Function Three(i)
    Three = 3
End Function
Dim t, held, n
Set t = New Table
t.Cells(1) = 4
t.DoubleOwn
WScript.Echo t.Cells(1) ' expect: 8
Twice t(1)
WScript.Echo t.Cells(1) ' expect: 8
Twice Three(1)
Sub Local()
    Dim mine(2), box
    mine(2) = 5
    Twice mine(2)
    Set box = t
    Twice box(1)
    WScript.Echo mine(2), t.Cells(1) ' expect: 10 8
End Sub
Local
' A parameter linked to an array, and a global that holds an array and then a text, which takes
' no index.
Sub Through(v)
    Twice v(0)
End Sub
held = Array(6)
Through held
WScript.Echo held(0) ' expect: 12
Sub ThroughGlobal()
    Twice n(0)
End Sub
n = Array(7)
ThroughGlobal
WScript.Echo n(0) ' expect: 14
n = "text"
ThroughGlobal ' expect runtime error line 44: 13 Type mismatch
