' Rounding keeps a value whose decimal text is longer than any number the scripts use.
WScript.Echo Round(1E+70, 2) ' expect: 1E+70
WScript.Echo Round(-1.5E+300, 3) ' expect: -1.5E+300
WScript.Echo Round(123456789.125, 2) ' expect: 123456789.12
