WScript.Echo Left("abc", -1) ' expect runtime error line 1: 5 Invalid procedure call or argument
