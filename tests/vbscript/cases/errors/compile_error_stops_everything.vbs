' Nothing runs when any line of the script fails to compile.
WScript.Echo "first"
WScript.Echo "second"
x = (1 + 2 ' expect compile error line 4: 1006 Expected ')'
