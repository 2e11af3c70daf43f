WScript.Echo "[" & Space(3) & "]" ' expect: [   ]
WScript.Echo "[" & Space(0) & "]" ' expect: []
WScript.Echo String(3, "ab") ' expect: aaa
WScript.Echo String(3, 65) ' expect: AAA
WScript.Echo "[" & String(0, "x") & "]" ' expect: []
WScript.Echo Len(String(1000, "-")) ' expect: 1000
