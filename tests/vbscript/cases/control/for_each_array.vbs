Dim a, x, sum
a = Array(1, 2, 3)
sum = 0
For Each x In a
    sum = sum + x
Next
WScript.Echo sum ' expect: 6
' The loop variable is a copy of the element.
For Each x In a
    x = 0
Next
WScript.Echo Join(a, ",") ' expect: 1,2,3
sum = 0
For Each x In Array()
    sum = sum + 1
Next
WScript.Echo sum ' expect: 0
