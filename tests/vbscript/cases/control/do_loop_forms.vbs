' Every form of Do loop, with one statement or several in its body: Exit Do, Exit Function from
' inside, a Null condition, and errors in the body under On Error Resume Next.
Dim i, s, n
i = 0
Do While i < 3
    i = i + 1
Loop
WScript.Echo "while", i ' expect: while 3
Do Until i = 0
    i = i - 1
Loop
WScript.Echo "until", i ' expect: until 0
Do
    i = i + 1
Loop While i < 5
WScript.Echo "loop while", i ' expect: loop while 5
Do
    i = i + 2
Loop Until i > 8
WScript.Echo "loop until", i ' expect: loop until 9
Do
    If i > 11 Then Exit Do
    i = i + 1
Loop
WScript.Echo "exit", i ' expect: exit 12
Do While True
    Exit Do
Loop
Do
    Exit Do
Loop Until False
n = Null
Do While n
    i = 100
Loop
Do Until i > 11
    i = 100
Loop
WScript.Echo "null", i ' expect: null 12

Function FirstOver(limit)
    Dim k
    k = 0
    Do
        k = k + 7
        If k > limit Then
            FirstOver = k
            Exit Function
        End If
    Loop
End Function
WScript.Echo FirstOver(20) ' expect: 21

Function StepOn()
    i = i + 1
    StepOn = 1 \ (i Mod 2)
End Function
On Error Resume Next
i = 0
s = 0
Do While i < 10
    s = s + StepOn()
Loop
WScript.Echo "one statement", i, s, Err.Number ' expect: one statement 10 5 11
Err.Clear
i = 0
s = 0
Do Until i >= 6
    i = i + 1
    s = s + 1 \ (i Mod 3)
Loop
WScript.Echo "several", i, s, Err.Number ' expect: several 6 2 11
