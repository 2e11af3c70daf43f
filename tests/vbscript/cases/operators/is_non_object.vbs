Dim n
n = 1
WScript.Echo n Is Nothing ' expect runtime error line 3: 424 Object required
