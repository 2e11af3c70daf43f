' Every form of number the language reads, with the type each one gets.
WScript.Echo .5, TypeName(.5) ' expect: 0.5 Double
WScript.Echo 1 + .25 ' expect: 1.25
WScript.Echo -.5 ' expect: -0.5
x = .75: WScript.Echo x * 4 ' expect: 3
WScript.Echo 2. + 1, TypeName(2.) ' expect: 3 Double
WScript.Echo 1.5E3, 1.5e3, 2E+2, 25E-2, TypeName(1E2) ' expect: 1500 1500 200 0.25 Double
WScript.Echo 1.E2, .5E1 ' expect: 100 5
WScript.Echo 32767, TypeName(32767), TypeName(32768) ' expect: 32767 Integer Long
WScript.Echo TypeName(2147483647), TypeName(2147483648) ' expect: Long Double
WScript.Echo &H1F, &h1f&, TypeName(&H1F), TypeName(&H1F&) ' expect: 31 31 Integer Long
WScript.Echo &H8000, &H8000&, &H80000000 ' expect: -32768 32768 -2147483648
WScript.Echo &O17, &o17&, &17, &17&, TypeName(&17), TypeName(&17&) ' expect: 15 15 15 15 Integer Long
WScript.Echo &O177777, &O177777& ' expect: -1 65535
' Inside With, a dot before a digit is still a number, and before a name a member.
Class Box
    Public Value
End Class
Set b = New Box
With b
    .Value = .5
    WScript.Echo .Value + .5 ' expect: 1
End With
