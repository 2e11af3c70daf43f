Dim e
WScript.Echo TypeName(e) ' expect: Empty
WScript.Echo TypeName(Null) ' expect: Null
WScript.Echo TypeName(True) ' expect: Boolean
WScript.Echo TypeName(CByte(1)) ' expect: Byte
WScript.Echo TypeName(1) ' expect: Integer
WScript.Echo TypeName(32767) ' expect: Integer
WScript.Echo TypeName(32768) ' expect: Long
WScript.Echo TypeName(2147483647) ' expect: Long
WScript.Echo TypeName(2147483648) ' expect: Double
WScript.Echo TypeName(CSng(1.5)) ' expect: Single
WScript.Echo TypeName(1.5) ' expect: Double
WScript.Echo TypeName(CCur(1)) ' expect: Currency
WScript.Echo TypeName(DateSerial(2020, 1, 1)) ' expect: Date
WScript.Echo TypeName("x") ' expect: String
WScript.Echo TypeName("") ' expect: String
