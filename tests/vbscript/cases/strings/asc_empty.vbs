WScript.Echo Asc("") ' expect runtime error: 5 Invalid procedure call or argument
