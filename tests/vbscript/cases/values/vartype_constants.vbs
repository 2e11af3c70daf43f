WScript.Echo vbEmpty, vbNull, vbInteger, vbLong, vbSingle, vbDouble ' expect: 0 1 2 3 4 5
WScript.Echo vbCurrency, vbDate, vbString, vbObject, vbBoolean ' expect: 6 7 8 9 11
WScript.Echo vbVariant, vbByte, vbArray ' expect: 12 17 8192
WScript.Echo VarType("x") = vbString ' expect: True
