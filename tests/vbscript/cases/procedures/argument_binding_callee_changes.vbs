' A call site keeps no binding of its own: the procedure it reaches decides at each call, even one
' that ExecuteGlobal defines again with other parameters.
Sub Grow(n)
    n = n + 1
End Sub
Sub CallGrow(v)
    Grow v
End Sub
Dim x
x = 1
CallGrow x
WScript.Echo x ' expect: 2
ExecuteGlobal "Sub Grow(ByVal n): n = n + 100: End Sub"
CallGrow x
WScript.Echo x ' expect: 2
ExecuteGlobal "Sub Grow(ByRef n): n = n + 10: End Sub"
CallGrow x
WScript.Echo x ' expect: 12
' Calls compiled at run time bind the running procedure's variables as calls written there do.
Function Run(code)
    Dim k
    k = 5
    Execute code
    Run = k
End Function
WScript.Echo Run("Grow k"), Run("Grow (k)"), Run("Grow k + 1") ' expect: 15 5 5
Execute "Dim y: y = 1: Grow y: WScript.Echo y" ' expect: 11
' A function reached with the caller's variables alone links them, or copies them where the
' function it reaches by then takes its parameter ByVal.
Function Sum2(a, b)
    Sum2 = a + b
    a = 0
End Function
Function UseSum(p, q)
    UseSum = Sum2(p, q)
End Function
Dim s1, s2
s1 = 3
s2 = 4
WScript.Echo UseSum(s1, s2), s1 ' expect: 7 0
ExecuteGlobal "Function Sum2(ByVal a, b): Sum2 = a * b: a = 0: End Function"
s1 = 3
WScript.Echo UseSum(s1, s2), s1 ' expect: 12 3
' The argument count is checked against the procedure reached, whatever the arguments are.
On Error Resume Next
Grow 1, 2
WScript.Echo Err.Number ' expect: 450
Err.Clear
Grow
WScript.Echo Err.Number ' expect: 450
Err.Clear
Sub GrowBoth(v)
    Grow v, v
End Sub
GrowBoth x
WScript.Echo Err.Number, x ' expect: 450 12
