WScript.Echo Mid("abc", 0) ' expect runtime error line 1: 5 Invalid procedure call or argument
