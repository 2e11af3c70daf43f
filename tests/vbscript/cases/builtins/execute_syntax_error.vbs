' Code that does not compile raises a run-time error that the script can trap.
On Error Resume Next
Execute "x = ("
WScript.Echo Err.Number <> 0 ' expect: True
Err.Clear
Dim v
v = Eval("1 +")
WScript.Echo Err.Number <> 0 ' expect: True
Err.Clear
ExecuteGlobal "Function Broken("
WScript.Echo Err.Number <> 0 ' expect: True
WScript.Echo "still running" ' expect: still running
