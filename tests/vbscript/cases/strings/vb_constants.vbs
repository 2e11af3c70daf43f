WScript.Echo Len(vbCrLf), Asc(vbCr), Asc(vbLf) ' expect: 2 13 10
WScript.Echo vbNewLine = vbCrLf ' expect: True
WScript.Echo vbCrLf = Chr(13) & Chr(10) ' expect: True
WScript.Echo Len(vbNullString), vbNullString = "" ' expect: 0 True
WScript.Echo vbTextCompare, vbBinaryCompare ' expect: 1 0
WScript.Echo vbObjectError ' expect: -2147221504
WScript.Echo vbSunday, vbMonday, vbSaturday ' expect: 1 2 7
