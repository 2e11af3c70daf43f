WScript.Echo &HFF ' expect: 255
WScript.Echo &hff ' expect: 255
WScript.Echo &HFFFF ' expect: -1
WScript.Echo &HFFFF& ' expect: 65535
WScript.Echo &H8000 ' expect: -32768
WScript.Echo &H7FFF ' expect: 32767
WScript.Echo &H10000 ' expect: 65536
WScript.Echo &H7FFFFFFF ' expect: 2147483647
WScript.Echo &HFFFFFFFF ' expect: -1
WScript.Echo &O17 ' expect: 15
WScript.Echo &O777 ' expect: 511
WScript.Echo TypeName(&HFFFF), TypeName(&HFFFF&), TypeName(&H10000) ' expect: Integer Long Long
