' Currency holds up to 922 337 203 685 477.5807: values near that edge still fit, in a
' conversion and as the result of arithmetic, and only past it is there an overflow.
WScript.Echo CCur(922337203685477) ' expect: 922337203685477
WScript.Echo CCur(-922337203685477) ' expect: -922337203685477
WScript.Echo CCur(920000000000000) + CCur(1000000000000) ' expect: 921000000000000
WScript.Echo TypeName(CCur(920000000000000) + CCur(1000000000000)) ' expect: Currency
On Error Resume Next
x = CCur(922337203685478)
WScript.Echo Err.Number, Err.Description ' expect: 6 Overflow
Err.Clear
x = CCur(900000000000000) + CCur(100000000000000)
WScript.Echo Err.Number ' expect: 6
