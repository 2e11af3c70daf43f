WScript.Echo IsNull(Null + 1) ' expect: True
WScript.Echo IsNull(Null * 0) ' expect: True
WScript.Echo IsNull(Null = Null) ' expect: True
WScript.Echo IsNull(Null <> 1) ' expect: True
WScript.Echo "a" & Null & "b" ' expect: ab
WScript.Echo IsNull(Null & Null) ' expect: True
WScript.Echo IsNull(Not Null) ' expect: True
WScript.Echo Null And False ' expect: False
WScript.Echo Null Or True ' expect: True
WScript.Echo IsNull(Null And True), IsNull(Null Or False) ' expect: True True
