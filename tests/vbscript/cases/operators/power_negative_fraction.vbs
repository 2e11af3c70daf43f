Dim b
b = -8
WScript.Echo b ^ (1 / 3) ' expect runtime error line 3: 5 Invalid procedure call or argument
