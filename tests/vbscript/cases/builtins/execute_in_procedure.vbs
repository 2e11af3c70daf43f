Dim g
g = 1
Sub Run()
    Dim local
    local = 2
    ' Execute runs in the current scope: it sees this procedure's locals and the globals.
    Execute "local = local * 10: g = g + local"
    WScript.Echo local ' expect: 20
End Sub
Run
WScript.Echo g ' expect: 21
