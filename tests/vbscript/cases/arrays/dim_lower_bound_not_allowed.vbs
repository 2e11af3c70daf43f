WScript.Echo "never runs"
Dim a(1 To 3) ' expect compile error line 2: 1006 Expected ')'
