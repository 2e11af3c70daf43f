' Only in-memory objects can be created: nothing that reaches files or processes.
On Error Resume Next
Dim o
Set o = CreateObject("Scripting.FileSystemObject")
WScript.Echo Err.Number ' expect: 429
Err.Clear
Set o = CreateObject("WScript.Shell")
WScript.Echo Err.Number ' expect: 429
Err.Clear
Set o = CreateObject("Scripting.Dictionary")
WScript.Echo Err.Number, TypeName(o) ' expect: 0 Dictionary
