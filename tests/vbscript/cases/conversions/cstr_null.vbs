WScript.Echo CStr(Null) ' expect runtime error line 1: 94 Invalid use of Null
