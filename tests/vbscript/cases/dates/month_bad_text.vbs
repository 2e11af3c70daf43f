WScript.Echo Month("not a date") ' expect runtime error line 1: 13 Type mismatch
