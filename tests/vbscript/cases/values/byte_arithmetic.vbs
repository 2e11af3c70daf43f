WScript.Echo CByte(255) ' expect: 255
WScript.Echo TypeName(CByte(1) + CByte(2)) ' expect: Byte
WScript.Echo CByte(200) + CByte(100), TypeName(CByte(200) + CByte(100)) ' expect: 300 Integer
WScript.Echo TypeName(CByte(3) * 2) ' expect: Integer
