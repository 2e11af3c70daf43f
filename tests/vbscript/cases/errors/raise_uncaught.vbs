WScript.Echo "before" ' expect: before
Err.Raise 1001, "quest", "custom failure" ' expect runtime error line 2: 1001 custom failure
WScript.Echo "after"
