WScript.Echo 1 & 2 ' expect: 12
WScript.Echo TypeName(1 & 2) ' expect: String
WScript.Echo "1" + "2" ' expect: 12
WScript.Echo "1" + 2 ' expect: 3
WScript.Echo "3" * "4" ' expect: 12
WScript.Echo "5" - "2" ' expect: 3
WScript.Echo 1.5 & "|" & True & "|" & -3 ' expect: 1.5|True|-3
WScript.Echo " 5 " + 1 ' expect: 6
