WScript.Echo Asc("") ' expect runtime error line 1: 5 Invalid procedure call or argument
