Dim x, n
n = 0
For x = 1 To 0 Step -0.25
    n = n + 1
Next
WScript.Echo n, x ' expect: 5 -0.25
