Function Grade(n)
    If n >= 90 Then
        Grade = "A"
    ElseIf n >= 70 Then
        Grade = "B"
    ElseIf n >= 50 Then
        Grade = "C"
    Else
        Grade = "D"
    End If
End Function
WScript.Echo Grade(95), Grade(90), Grade(75), Grade(50), Grade(10) ' expect: A A B C D
