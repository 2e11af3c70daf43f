WScript.Echo CLng("&HFF") ' expect: 255
WScript.Echo CLng("&H" & "1F") ' expect: 31
WScript.Echo CLng("&H10") + 1 ' expect: 17
