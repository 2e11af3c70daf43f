WScript.Echo CStr(True), CStr(False) ' expect: True False
WScript.Echo "flag=" & (1 < 2) ' expect: flag=True
WScript.Echo 1 = 2 ' expect: False
WScript.Echo True & False ' expect: TrueFalse
