If "yes" Then WScript.Echo "never" ' expect runtime error line 1: 13 Type mismatch
