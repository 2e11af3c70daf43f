If "yes" Then WScript.Echo "never" ' expect runtime error: 13 Type mismatch
