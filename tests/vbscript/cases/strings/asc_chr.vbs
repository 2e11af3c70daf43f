WScript.Echo Asc("A"), Asc("ABC"), Asc("a") ' expect: 65 65 97
WScript.Echo Chr(65), Chr(97) & Chr(98) ' expect: A ab
WScript.Echo AscW("A"), ChrW(66) ' expect: 65 B
WScript.Echo AscW("中") ' expect: 20013
WScript.Echo ChrW(20013) & ChrW(25991) ' expect: 中文
WScript.Echo Len(Chr(0)) ' expect: 1
WScript.Echo Asc(Chr(9)), Asc(vbTab) ' expect: 9 9
