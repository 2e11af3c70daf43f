Dim e
WScript.Echo IsNumeric("12"), IsNumeric("1.5"), IsNumeric("-3") ' expect: True True True
WScript.Echo IsNumeric(" 12 "), IsNumeric("1e3") ' expect: True True
WScript.Echo IsNumeric("abc"), IsNumeric(""), IsNumeric("12abc") ' expect: False False False
WScript.Echo IsNumeric(12), IsNumeric(2.5) ' expect: True True
WScript.Echo IsNumeric(e), IsNumeric(Null) ' expect: True False
