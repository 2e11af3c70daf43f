Dim d, key, s
Set d = CreateObject("Scripting.Dictionary")
d.Add "x", 1
d.Add "y", 2
d.Add "z", 3
s = ""
For Each key In d
    s = s & key & "=" & d(key) & ";"
Next
WScript.Echo s ' expect: x=1;y=2;z=3;
