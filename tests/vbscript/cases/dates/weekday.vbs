WScript.Echo Weekday(DateSerial(2020, 1, 1)) ' expect: 4
WScript.Echo Weekday(DateSerial(2020, 1, 5)) ' expect: 1
WScript.Echo Weekday(DateSerial(2000, 1, 1)) ' expect: 7
WScript.Echo Weekday(DateSerial(2020, 1, 1), vbMonday) ' expect: 3
WScript.Echo Weekday(DateSerial(2020, 1, 6), 2) ' expect: 1
