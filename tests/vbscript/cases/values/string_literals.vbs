WScript.Echo "say ""hi""" ' expect: say "hi"
WScript.Echo "it's" ' expect: it's
WScript.Echo Len("""") ' expect: 1
WScript.Echo "a" & Chr(34) & "b" ' expect: a"b
WScript.Echo "[" & "" & "]" ' expect: []
