Dim n
n = 1
WScript.Echo n Is Nothing ' expect runtime error: 424 Object required
