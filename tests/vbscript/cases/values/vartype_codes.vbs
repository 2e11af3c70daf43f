Dim e
WScript.Echo VarType(e) ' expect: 0
WScript.Echo VarType(Null) ' expect: 1
WScript.Echo VarType(1) ' expect: 2
WScript.Echo VarType(100000) ' expect: 3
WScript.Echo VarType(CSng(1)) ' expect: 4
WScript.Echo VarType(1.5) ' expect: 5
WScript.Echo VarType(CCur(1)) ' expect: 6
WScript.Echo VarType(DateSerial(2020, 1, 1)) ' expect: 7
WScript.Echo VarType("s") ' expect: 8
WScript.Echo VarType(Nothing) ' expect: 9
WScript.Echo VarType(False) ' expect: 11
WScript.Echo VarType(CByte(7)) ' expect: 17
WScript.Echo VarType(Array(1, 2)) ' expect: 8204
