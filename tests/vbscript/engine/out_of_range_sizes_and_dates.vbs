' Sizes and dates far out of range end in errors, not in undefined arithmetic.
On Error Resume Next
WScript.Echo CDate(1e300)
WScript.Echo Err.Number ' expect: 6
Err.Clear
WScript.Echo DateAdd("yyyy", 1e300, #1/1/2000#)
WScript.Echo Err.Number ' expect: 5
Err.Clear
ReDim a(2147483647)
WScript.Echo Err.Number ' expect: 7
Err.Clear
WScript.Echo Year(#1/1/2000# + 1e300)
WScript.Echo Err.Number ' expect: 6
