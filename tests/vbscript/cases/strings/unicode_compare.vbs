' Binary comparison orders by UTF-16 code unit: 乙 is U+4E59, 甲 is U+7532.
WScript.Echo "甲" > "乙" ' expect: True
WScript.Echo StrComp("中文", "中文") ' expect: 0
WScript.Echo "中文" = "中文" ' expect: True
WScript.Echo "中文" = "中" ' expect: False
WScript.Echo "a" < "中" ' expect: True
Select Case "疾風"
    Case "烈火"
        WScript.Echo "fire"
    Case "疾風"
        WScript.Echo "wind" ' expect: wind
End Select
