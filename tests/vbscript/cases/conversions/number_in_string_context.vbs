Dim n
n = 7
WScript.Echo "n=" & n ' expect: n=7
WScript.Echo "half=" & n / 2 ' expect: half=3.5
WScript.Echo "third=" & 1 / 3 ' expect: third=0.333333333333333
WScript.Echo Len(n & "") ' expect: 1
WScript.Echo Len(1234.5) ' expect: 6
WScript.Echo Len(True) ' expect: 4
