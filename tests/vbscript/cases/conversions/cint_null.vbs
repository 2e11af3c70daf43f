WScript.Echo CLng(Null) ' expect runtime error line 1: 94 Invalid use of Null
