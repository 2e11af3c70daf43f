Dim d, e
d = DateSerial(2020, 1, 31) + 1
WScript.Echo TypeName(d), Month(d), Day(d) ' expect: Date 2 1
e = DateSerial(2020, 3, 1) - DateSerial(2020, 2, 1)
WScript.Echo e, TypeName(e) ' expect: 29 Double
WScript.Echo DateSerial(2020, 1, 1) < DateSerial(2020, 1, 2) ' expect: True
WScript.Echo DateSerial(2020, 1, 1) = DateSerial(2019, 12, 32) ' expect: True
