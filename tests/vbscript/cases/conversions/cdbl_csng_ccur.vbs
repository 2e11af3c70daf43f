WScript.Echo CDbl("1.5") + 1 ' expect: 2.5
WScript.Echo CDbl(" 2 ") ' expect: 2
WScript.Echo CDbl("1e3") ' expect: 1000
WScript.Echo CDbl("-4.25") ' expect: -4.25
WScript.Echo CDbl(True) ' expect: -1
WScript.Echo TypeName(CDbl(1)), TypeName(CSng(1)), TypeName(CCur("1.5")) ' expect: Double Single Currency
WScript.Echo TypeName(CLng(1)), TypeName(CInt(1)), TypeName(CByte(1)) ' expect: Long Integer Byte
