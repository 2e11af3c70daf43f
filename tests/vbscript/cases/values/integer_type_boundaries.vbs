WScript.Echo TypeName(32767), TypeName(32768) ' expect: Integer Long
WScript.Echo TypeName(CInt(-32768)), TypeName(CInt("-32768")) ' expect: Integer Integer
WScript.Echo CLng(2147483647) ' expect: 2147483647
