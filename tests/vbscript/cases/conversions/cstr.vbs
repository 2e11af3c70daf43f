WScript.Echo CStr(12) ' expect: 12
WScript.Echo CStr(-0.5) ' expect: -0.5
WScript.Echo CStr(True) ' expect: True
Dim e
WScript.Echo "[" & CStr(e) & "]" ' expect: []
WScript.Echo TypeName(CStr(1)) ' expect: String
WScript.Echo Len(CStr(1 / 3)) ' expect: 17
