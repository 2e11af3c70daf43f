WScript.Echo Hex(255), Hex(16), Hex(0) ' expect: FF 10 0
WScript.Echo Hex(-1) ' expect: FFFF
WScript.Echo Hex(CLng(-1)) ' expect: FFFFFFFF
WScript.Echo Hex(65536) ' expect: 10000
WScript.Echo Hex(10.5), Hex(11.5) ' expect: A C
WScript.Echo Hex("255") ' expect: FF
WScript.Echo Oct(8), Oct(64) ' expect: 10 100
WScript.Echo Oct(-1) ' expect: 177777
WScript.Echo IsNull(Hex(Null)) ' expect: True
