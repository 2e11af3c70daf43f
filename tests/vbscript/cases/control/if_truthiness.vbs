Dim e
If 5 Then WScript.Echo "5 is true" ' expect: 5 is true
If 0 Then WScript.Echo "0 is true" Else WScript.Echo "0 is false" ' expect: 0 is false
If e Then WScript.Echo "empty is true" Else WScript.Echo "empty is false" ' expect: empty is false
If "True" Then WScript.Echo "text True is true" ' expect: text True is true
If -0.5 Then WScript.Echo "fraction is true" ' expect: fraction is true
