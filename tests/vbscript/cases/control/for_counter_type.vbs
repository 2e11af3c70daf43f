Dim i
For i = 1 To 1
    WScript.Echo TypeName(i) ' expect: Integer
Next
For i = 1.5 To 1.5
    WScript.Echo TypeName(i) ' expect: Double
Next
