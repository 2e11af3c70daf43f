Function YMD(d)
    YMD = Year(d) & "-" & Month(d) & "-" & Day(d)
End Function

WScript.Echo YMD(DateSerial(2020, 2, 29)) ' expect: 2020-2-29
WScript.Echo YMD(DateSerial(2020, 2, 30)) ' expect: 2020-3-1
WScript.Echo YMD(DateSerial(2021, 13, 1)) ' expect: 2022-1-1
WScript.Echo YMD(DateSerial(2020, 1, 0)) ' expect: 2019-12-31
WScript.Echo YMD(DateSerial(2020, 0, 1)) ' expect: 2019-12-1
WScript.Echo YMD(DateSerial(2019, 2, 29)) ' expect: 2019-3-1
WScript.Echo YMD(DateSerial(2000, 3, -1)) ' expect: 2000-2-28
