Private Function Hidden()
    Hidden = "hidden"
End Function
Public Sub Shown()
    WScript.Echo "shown " & Hidden() ' expect: shown hidden
End Sub
Public Dim_Value
Dim_Value = 1
Private p
p = 2
Public q
q = 3
Shown
WScript.Echo Dim_Value + p + q ' expect: 6
