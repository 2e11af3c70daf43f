Execute "Sub Hello(n): WScript.Echo ""hello "" & n: End Sub"
Hello 3 ' expect: hello 3
Dim f
f = Eval("1 < 2 And 3 > 2")
WScript.Echo f, TypeName(f) ' expect: True Boolean
