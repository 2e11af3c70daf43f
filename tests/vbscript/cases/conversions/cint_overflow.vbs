WScript.Echo CInt(32767) ' expect: 32767
WScript.Echo CInt(40000) ' expect runtime error line 2: 6 Overflow
