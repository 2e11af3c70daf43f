WScript.Echo True And False, True And True ' expect: False True
WScript.Echo False Or False, True Or False ' expect: False True
WScript.Echo True Xor True, True Xor False ' expect: False True
WScript.Echo Not True, Not False ' expect: False True
WScript.Echo True Eqv True, True Eqv False ' expect: True False
WScript.Echo False Imp False, True Imp False, True Imp True ' expect: True False True
WScript.Echo TypeName(True And False) ' expect: Boolean
