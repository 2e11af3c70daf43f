Dim x
For Each x In Array("a", "b", "c", "d")
    If x = "c" Then Exit For
Next
WScript.Echo x ' expect: c
