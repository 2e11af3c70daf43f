WScript.Echo Sqr(-4) ' expect runtime error line 1: 5 Invalid procedure call or argument
