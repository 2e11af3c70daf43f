WScript.Echo "never runs"
Dim a(1 To 3) ' expect error line 2
