WScript.Echo CDbl(DateSerial(1899, 12, 30)) ' expect: 0
WScript.Echo CDbl(DateSerial(1900, 1, 1)) ' expect: 2
WScript.Echo CDbl(DateSerial(2000, 1, 1)) ' expect: 36526
WScript.Echo Year(CDate(0)), Month(CDate(0)), Day(CDate(0)) ' expect: 1899 12 30
WScript.Echo Day(CDate(1)) ' expect: 31
WScript.Echo CDbl(TimeSerial(12, 0, 0)) ' expect: 0.5
