WScript.Echo CBool("maybe") ' expect runtime error: 13 Type mismatch
