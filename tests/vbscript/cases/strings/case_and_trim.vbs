WScript.Echo UCase("aBc1"), LCase("AbC1") ' expect: ABC1 abc1
WScript.Echo "[" & Trim("  a b  ") & "]" ' expect: [a b]
WScript.Echo "[" & LTrim("  a b  ") & "]" ' expect: [a b  ]
WScript.Echo "[" & RTrim("  a b  ") & "]" ' expect: [  a b]
WScript.Echo Len(Trim(vbTab & "a" & vbTab)) ' expect: 3
WScript.Echo IsNull(UCase(Null)), IsNull(Trim(Null)) ' expect: True True
WScript.Echo UCase(1.5) ' expect: 1.5
