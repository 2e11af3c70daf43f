WScript.Echo CBool("maybe") ' expect runtime error line 1: 13 Type mismatch
