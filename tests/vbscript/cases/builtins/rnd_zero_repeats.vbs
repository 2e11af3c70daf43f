Dim x
x = Rnd
WScript.Echo Rnd(0) = x ' expect: True
WScript.Echo Rnd(0) = x ' expect: True
