WScript.Echo DateAdd("x", 1, DateSerial(2020, 1, 1)) ' expect runtime error line 1: 5 Invalid procedure call or argument
