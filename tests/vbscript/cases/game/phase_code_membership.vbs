' The trigger asks main(2) once and tests event codes against the "#" list.
Function main(n)
    If n = 2 Then main = "2#3#4#41#46"
End Function
Dim codes, code, hits
codes = "#" & main(2) & "#"
hits = ""
For Each code In Array(1, 3, 4, 40, 41, 46, 460)
    If InStr(codes, "#" & code & "#") > 0 Then hits = hits & code & " "
Next
WScript.Echo RTrim(hits) ' expect: 3 4 41 46
