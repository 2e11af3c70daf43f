Dim y
Execute "y = 7"
WScript.Echo y ' expect: 7
Execute "a1 = 1: b1 = a1 + 1"
WScript.Echo a1, b1 ' expect: 1 2
Execute "c1 = 10" & vbCrLf & "c1 = c1 * 2"
WScript.Echo c1 ' expect: 20
