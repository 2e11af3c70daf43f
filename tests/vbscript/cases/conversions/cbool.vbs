WScript.Echo CBool(0), CBool(-1), CBool(2) ' expect: False True True
WScript.Echo CBool(0.1) ' expect: True
WScript.Echo CBool("True"), CBool("false") ' expect: True False
Dim e
WScript.Echo CBool(e) ' expect: False
WScript.Echo TypeName(CBool(1)) ' expect: Boolean
