Function YMD(d)
    YMD = Year(d) & "-" & Month(d) & "-" & Day(d)
End Function

WScript.Echo YMD(DateAdd("d", 1, DateSerial(2020, 2, 28))) ' expect: 2020-2-29
WScript.Echo YMD(DateAdd("d", -1, DateSerial(2020, 3, 1))) ' expect: 2020-2-29
WScript.Echo YMD(DateAdd("m", 1, DateSerial(2020, 1, 31))) ' expect: 2020-2-29
WScript.Echo YMD(DateAdd("m", -1, DateSerial(2020, 3, 31))) ' expect: 2020-2-29
WScript.Echo YMD(DateAdd("yyyy", 1, DateSerial(2020, 2, 29))) ' expect: 2021-2-28
WScript.Echo YMD(DateAdd("q", 1, DateSerial(2020, 1, 15))) ' expect: 2020-4-15
WScript.Echo YMD(DateAdd("ww", 2, DateSerial(2020, 12, 25))) ' expect: 2021-1-8
Dim d
d = DateAdd("h", 25, DateSerial(2020, 1, 1))
WScript.Echo YMD(d), Hour(d) ' expect: 2020-1-2 1
d = DateAdd("n", 90, DateSerial(2020, 1, 1))
WScript.Echo Hour(d), Minute(d) ' expect: 1 30
d = DateAdd("s", -1, DateSerial(2020, 1, 1))
WScript.Echo YMD(d), Hour(d), Minute(d), Second(d) ' expect: 2019-12-31 23 59 59
