Dim i, n, st, count
n = 3
st = 1
count = 0
For i = 1 To n Step st
    n = 10
    st = 5
    count = count + 1
Next
WScript.Echo count ' expect: 3
