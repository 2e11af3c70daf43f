WScript.Echo Left("abc", -1) ' expect runtime error: 5 Invalid procedure call or argument
