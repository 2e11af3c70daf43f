WScript.Echo InStr(0, "abc", "a") ' expect runtime error: 5 Invalid procedure call or argument
