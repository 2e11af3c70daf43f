' A Class_Terminate that frees the very dictionary or object being written, that adds globals
' while a global is written, and a value computed by code that shrinks the array it is stored
' into: every write lands or fails cleanly, and nothing freed is touched.
Class Freer
    Public Sub Class_Terminate()
        Set d = Nothing
        Set h = Nothing
    End Sub
End Class
Class Holder
    Public Item
    Public Items(3)
End Class
Class GlobalMaker
    Public Sub Class_Terminate()
        Dim i
        For i = 1 To 300
            ExecuteGlobal "Dim made" & i & " : made" & i & " = " & i
        Next
    End Sub
End Class
Set d = CreateObject("Scripting.Dictionary")
d.Add "x", New Freer
d("x") = 5
WScript.Echo TypeName(d) ' expect: Nothing
Set d = CreateObject("Scripting.Dictionary")
d.Add "x", New Freer
d.Remove "x"
WScript.Echo TypeName(d) ' expect: Nothing
Set d = CreateObject("Scripting.Dictionary")
d.Add "x", New Freer
d.Add "y", New Freer
d.RemoveAll
WScript.Echo TypeName(d) ' expect: Nothing
Set d = CreateObject("Scripting.Dictionary")
d.Add New Freer, 1
d.Key(d.Keys()(0)) = "renamed"
WScript.Echo TypeName(d) ' expect: Nothing
Set h = New Holder
Set h.Item = New Freer
h.Item = 1
WScript.Echo TypeName(h) ' expect: Nothing
Set g = New GlobalMaker
g = 5
WScript.Echo g & " " & made300 ' expect: 5 300

Function Shrink()
    ReDim arr(0)
    ReDim grid(0, 0)
    Set h = Nothing
    d.RemoveAll
    Shrink = 7
End Function
Set d = CreateObject("Scripting.Dictionary")
On Error Resume Next
ReDim arr(5)
arr(4) = Shrink()
WScript.Echo Err.Number & " " & UBound(arr) ' expect: 9 0
Err.Clear
ReDim grid(3, 3)
grid(3, 3) = Shrink()
WScript.Echo Err.Number ' expect: 9
Err.Clear
Set h = New Holder
h.Items(2) = Shrink()
WScript.Echo Err.Number ' expect: 424
Err.Clear
d.Add "k", 1
d("k") = Shrink()
WScript.Echo Err.Number & " " & d("k") & " " & d.Count ' expect: 0 7 1
