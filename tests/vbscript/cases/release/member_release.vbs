' Members and by-reference elements whose old object's Class_Terminate
' frees the object or array that holds them.
Class Holder
    Public Item
    Public Items(3)
End Class
Class Dropper
    Public Sub Class_Terminate()
        Set h = Nothing
        ReDim arr(0)
        WScript.Echo "dropped"
    End Sub
End Class
Set h = New Holder
Set h.Item = New Dropper
h.Item = 1 ' expect: dropped
Set h = New Holder
Set h.Items(2) = New Dropper
h.Items(2) = 1 ' expect: dropped
Sub Overwrite(v)
    v = "new"
End Sub
ReDim arr(5)
Set arr(3) = New Dropper
Overwrite arr(3) ' expect: dropped
WScript.Echo UBound(arr) ' expect: 0
