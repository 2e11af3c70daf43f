' \, Mod and the bitwise operators work on Longs: bigger operands overflow.
On Error Resume Next
Dim v
v = 1E10 \ 3
WScript.Echo Err.Number ' expect: 6
Err.Clear
v = 1E10 Mod 3
WScript.Echo Err.Number ' expect: 6
Err.Clear
v = 1E10 And 1
WScript.Echo Err.Number ' expect: 6
Err.Clear
WScript.Echo 100000 Mod 7, 2147483647 \ 2 ' expect: 5 1073741823
