' A date text without a year falls in the current year; a month name with a year is the first
' day of that month.
WScript.Echo Year(CDate("1/2")) = Year(Date), Month(CDate("1/2")), Day(CDate("1/2")) ' expect: True 1 2
WScript.Echo Year(CDate("May 6")) = Year(Date), CDate("May 6") = DateSerial(Year(Date), 5, 6) ' expect: True True
WScript.Echo CDate("May 2021"), CDate("June 1999") ' expect: 5/1/2021 6/1/1999
