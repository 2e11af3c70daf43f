Dim t
t = TimeSerial(13, 45, 30)
WScript.Echo Hour(t), Minute(t), Second(t) ' expect: 13 45 30
t = TimeSerial(0, 90, 0)
WScript.Echo Hour(t), Minute(t) ' expect: 1 30
WScript.Echo Hour(0.75), Hour(0.5) ' expect: 18 12
Dim d
d = DateSerial(2021, 7, 4) + TimeSerial(6, 5, 4)
WScript.Echo Year(d), Month(d), Day(d), Hour(d), Minute(d), Second(d) ' expect: 2021 7 4 6 5 4
