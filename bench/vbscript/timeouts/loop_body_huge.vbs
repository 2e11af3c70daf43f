' A loop whose body is two hundred thousand statements.
Dim code
code = "Do" & vbCrLf & Replace(Space(200000), " ", "x=1" & vbCrLf) & "Loop"
ExecuteGlobal code
