Dim s
s = "技能名稱"
WScript.Echo Len(s) ' expect: 4
WScript.Echo Mid(s, 2, 2) ' expect: 能名
WScript.Echo Left(s, 1), Right(s, 2) ' expect: 技 名稱
WScript.Echo InStr(s, "名") ' expect: 3
WScript.Echo InStrRev("甲乙甲乙", "甲") ' expect: 3
WScript.Echo Replace(s, "名稱", "效果") ' expect: 技能效果
WScript.Echo UCase("中a") ' expect: 中A
WScript.Echo Split("甲#乙#丙", "#")(2) ' expect: 丙
WScript.Echo s & "#1" ' expect: 技能名稱#1
