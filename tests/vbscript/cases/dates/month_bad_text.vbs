WScript.Echo Month("not a date") ' expect runtime error: 13 Type mismatch
