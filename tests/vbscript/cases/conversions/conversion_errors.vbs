' Each conversion failure: error number, then the conversion continues after it.
On Error Resume Next
Dim r
r = CInt(32767.5)
WScript.Echo "CInt(32767.5)", Err.Number ' expect: CInt(32767.5) 6
Err.Clear
r = CByte(256)
WScript.Echo "CByte(256)", Err.Number ' expect: CByte(256) 6
Err.Clear
r = CByte(-1)
WScript.Echo "CByte(-1)", Err.Number ' expect: CByte(-1) 6
Err.Clear
r = CLng(2147483648)
WScript.Echo "CLng(2147483648)", Err.Number ' expect: CLng(2147483648) 6
Err.Clear
r = CInt("abc")
WScript.Echo "CInt(abc)", Err.Number ' expect: CInt(abc) 13
Err.Clear
r = CLng("")
WScript.Echo "CLng(empty text)", Err.Number ' expect: CLng(empty text) 13
Err.Clear
r = CDbl("1.2.3")
WScript.Echo "CDbl(1.2.3)", Err.Number ' expect: CDbl(1.2.3) 13
Err.Clear
r = CInt(Null)
WScript.Echo "CInt(Null)", Err.Number ' expect: CInt(Null) 94
