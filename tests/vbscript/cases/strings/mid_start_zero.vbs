WScript.Echo Mid("abc", 0) ' expect runtime error: 5 Invalid procedure call or argument
