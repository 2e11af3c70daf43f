Dim e
WScript.Echo "a" > e ' expect: True
WScript.Echo -1 < e ' expect: True
WScript.Echo e & e = "" ' expect: True
