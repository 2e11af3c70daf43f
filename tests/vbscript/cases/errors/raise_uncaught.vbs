WScript.Echo "before" ' expect: before
Err.Raise 1001, "quest", "custom failure" ' expect runtime error: 1001 custom failure
WScript.Echo "after"
