WScript.Echo CCur(1.23456) ' expect: 1.2346
WScript.Echo CCur(2.5) ' expect: 2.5
WScript.Echo TypeName(CCur(1) * 2) ' expect: Currency
WScript.Echo CCur(0.1) + CCur(0.2) = CCur(0.3) ' expect: True
WScript.Echo CCur(10) / 4 ' expect: 2.5
