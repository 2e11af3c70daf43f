Dim d
d = DateSerial(2020, 5, 17) + TimeSerial(8, 9, 10)
WScript.Echo DatePart("yyyy", d), DatePart("q", d), DatePart("m", d), DatePart("d", d) ' expect: 2020 2 5 17
WScript.Echo DatePart("y", DateSerial(2020, 2, 1)), DatePart("y", DateSerial(2020, 12, 31)) ' expect: 32 366
WScript.Echo DatePart("h", d), DatePart("n", d), DatePart("s", d) ' expect: 8 9 10
WScript.Echo DatePart("w", DateSerial(2020, 1, 1)) ' expect: 4
