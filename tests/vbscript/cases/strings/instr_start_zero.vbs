WScript.Echo InStr(0, "abc", "a") ' expect runtime error line 1: 5 Invalid procedure call or argument
