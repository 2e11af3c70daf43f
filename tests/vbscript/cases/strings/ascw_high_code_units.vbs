' AscW answers a 16-bit signed integer: code units from U+8000 up come out negative.
WScript.Echo AscW("餘") ' expect: -26344
WScript.Echo AscW("餘") + 65536 = &H9918& ' expect: True
WScript.Echo ChrW(-26344) = "餘" ' expect: True
WScript.Echo ChrW(&H9918&) = "餘" ' expect: True
