WScript.Echo Left("abcdef", 3), Right("abcdef", 2) ' expect: abc ef
WScript.Echo Left("abc", 10), Right("abc", 10) ' expect: abc abc
WScript.Echo "[" & Left("abc", 0) & "|" & Right("abc", 0) & "]" ' expect: [|]
WScript.Echo Left(12345, 2) ' expect: 12
WScript.Echo Left("abc", 1.5) ' expect: ab
WScript.Echo IsNull(Left(Null, 1)), IsNull(Right(Null, 1)) ' expect: True True
