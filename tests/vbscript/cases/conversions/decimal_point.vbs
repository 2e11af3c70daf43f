' A script's numbers are written with "." before the decimals on every machine, whatever locale
' the program runs under; "," in a number's text only groups digits.
Dim half
half = 1.5
WScript.Echo half * 3 ' expect: 4.5
WScript.Echo CDbl("3.5") + 1, "2.25" * 2 ' expect: 4.5 4.5
WScript.Echo CStr(2.25), 1 / 4 ' expect: 2.25 0.25
WScript.Echo Round(2.567, 2), Round(-0.125, 2) ' expect: 2.57 -0.12
WScript.Echo IsNumeric("1.5"), IsNumeric(" 2.5E-1 ") ' expect: True True
WScript.Echo CDbl("1,5"), CDbl("1,234.5") ' expect: 15 1234.5
WScript.Echo FormatNumber(1234.5, 2), FormatPercent(0.125, 1) ' expect: 1,234.50 12.5%
WScript.Echo CSng(0.1), 1.5E+20 ' expect: 0.1 1.5E+20
