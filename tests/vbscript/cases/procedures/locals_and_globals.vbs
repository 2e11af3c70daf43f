Dim g
g = "global"
Sub Shadow()
    Dim g
    g = "local"
End Sub
Sub Touch()
    g = "touched"
End Sub
Shadow
WScript.Echo g ' expect: global
Touch
WScript.Echo g ' expect: touched
