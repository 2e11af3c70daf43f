Dim o
WScript.Echo "start" ' expect: start
o.Name = "x" ' expect runtime error: 424 Object required
