' Split makes no more parts than an array may hold: a text of millions of delimiters is an
' "Out of memory" at once; a limit on the count keeps the call within bounds.
On Error Resume Next
Dim many, parts
many = Space(5000000)
parts = Split(many, " ")
WScript.Echo Err.Number, Err.Description, IsEmpty(parts) ' expect: 7 Out of memory True
Err.Clear
parts = Split(many, " ", 3)
WScript.Echo Err.Number, UBound(parts), Len(parts(2)) ' expect: 0 2 4999998
