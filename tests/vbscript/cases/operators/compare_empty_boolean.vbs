Dim e
WScript.Echo e = 0 ' expect: True
WScript.Echo e = "" ' expect: True
WScript.Echo e < 1 ' expect: True
WScript.Echo e = False ' expect: True
WScript.Echo True = -1 ' expect: True
WScript.Echo False = 0 ' expect: True
WScript.Echo True = 1 ' expect: False
WScript.Echo 2 <> 2.0 ' expect: False
WScript.Echo 1 <= 1, 2 >= 3 ' expect: True False
