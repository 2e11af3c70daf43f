' Both operands of And/Or are always evaluated.
Dim calls
calls = 0
Function Touch()
    calls = calls + 1
    Touch = True
End Function
If False And Touch() Then WScript.Echo "never"
WScript.Echo calls ' expect: 1
If True Or Touch() Then WScript.Echo "yes" ' expect: yes
WScript.Echo calls ' expect: 2
