Dim o
WScript.Echo "start" ' expect: start
o.Name = "x" ' expect runtime error line 3: 424 Object required
