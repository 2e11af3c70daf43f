WScript.Echo CLng(Null) ' expect runtime error: 94 Invalid use of Null
