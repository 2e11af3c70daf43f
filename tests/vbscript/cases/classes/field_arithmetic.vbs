' A method's arithmetic on its instance's variables keeps VBScript's types whatever the
' variables hold, and stores into the variable of the instance it runs on.
Class Tally
    Private total_
    Public Step_
    Public Sub Add(n)
        total_ = total_ + n * Step_
    End Sub
    Public Function Seen()
        Seen = TypeName(total_) & " " & total_
    End Function
    Public Sub Reset(v)
        total_ = v
    End Sub
    Public Function Over(limit)
        Over = total_ > limit
    End Function
    Public Default Property Get Value()
        Value = total_
    End Property
    Public Sub Take(other)
        total_ = other
    End Sub
End Class
Dim a, b
Set a = New Tally
Set b = New Tally
a.Reset 0
a.Step_ = 2
b.Reset 1
b.Step_ = 1
a.Add 100
WScript.Echo a.Seen() ' expect: Integer 200
a.Add 16300
WScript.Echo a.Seen() ' expect: Long 32800
WScript.Echo b.Seen() ' expect: Integer 1
a.Reset 1.5
a.Add 1
WScript.Echo a.Seen() ' expect: Double 3.5
a.Reset "7"
a.Add 1
WScript.Echo a.Seen() ' expect: Double 9
WScript.Echo a.Over(8), a.Over(9) ' expect: True False
b.Take a
WScript.Echo b.Seen() ' expect: Double 9
a.Reset "seven"
a.Add 1 ' expect runtime error line 7: 13 Type mismatch
