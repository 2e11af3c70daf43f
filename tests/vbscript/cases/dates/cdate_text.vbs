Dim d
d = CDate("2020-01-15")
WScript.Echo Year(d), Month(d), Day(d) ' expect: 2020 1 15
WScript.Echo IsDate("2020-01-15") ' expect: True
d = CDate("13:45:10")
WScript.Echo Hour(d), Minute(d), Second(d) ' expect: 13 45 10
WScript.Echo IsDate("2020-13-45") ' expect: False
