WScript.Echo Sqr(-4) ' expect runtime error: 5 Invalid procedure call or argument
