WScript.Echo "before" ' expect: before
WScript.Echo 1 / 0 ' expect runtime error line 2: 11 Division by zero
WScript.Echo "after"
