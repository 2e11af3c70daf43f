WScript.Echo CSng(0.1) ' expect: 0.1
WScript.Echo CSng(2.5) ' expect: 2.5
WScript.Echo TypeName(CSng(1) + CSng(2)) ' expect: Single
WScript.Echo TypeName(CSng(1) + 1.5) ' expect: Double
