WScript.Echo StrReverse("abc") ' expect: cba
WScript.Echo "[" & StrReverse("") & "]" ' expect: []
WScript.Echo StrReverse("中文字") ' expect: 字文中
WScript.Echo StrReverse(123) ' expect: 321
