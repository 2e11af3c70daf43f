' Unbounded recursion ends in a script error, never a crash.
Function Forever(n)
    Forever = Forever(n + 1)
End Function
WScript.Echo "start" ' expect: start
WScript.Echo Forever(1) ' expect runtime error line 3: 28 Out of stack space
