Dim s, parts
s = "攻擊力+2#防禦力+1#攻擊力+3"
WScript.Echo Replace(s, "攻擊力", "ATK") ' expect: ATK+2#防禦力+1#ATK+3
WScript.Echo Replace(s, "攻擊力", "ATK", 1, 1) ' expect: ATK+2#防禦力+1#攻擊力+3
parts = Split(s, "#")
WScript.Echo UBound(parts), parts(1), Len(parts(1)) ' expect: 2 防禦力+1 5
WScript.Echo InStr(s, "防禦"), InStrRev(s, "攻擊力") ' expect: 7 13
WScript.Echo Mid(s, InStr(s, "+") + 1, 1) ' expect: 2
WScript.Echo StrComp("攻擊", "防禦") < 0 ' expect: True
