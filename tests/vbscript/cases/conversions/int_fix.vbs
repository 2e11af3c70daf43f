WScript.Echo Int(2.7), Fix(2.7) ' expect: 2 2
WScript.Echo Int(-2.7), Fix(-2.7) ' expect: -3 -2
WScript.Echo Int(-2.5), Fix(-2.5) ' expect: -3 -2
WScript.Echo Int(-0.5) ' expect: -1
WScript.Echo Int(-2), Fix(-2) ' expect: -2 -2
WScript.Echo Int("3.9") ' expect: 3
WScript.Echo TypeName(Int(2.5)), TypeName(Int(5)), TypeName(Fix(100000)) ' expect: Double Integer Long
WScript.Echo IsNull(Int(Null)) ' expect: True
