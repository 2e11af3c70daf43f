' The caller splits answers at "#" and joins descriptions without the separators.
Function main(n)
    Select Case n
        Case 2
            main = "3#4#61"
        Case 7
            main = "第一段#第二段#第三段"
    End Select
End Function
Function RunsAt(code)
    Dim p
    RunsAt = False
    For Each p In Split(main(2), "#")
        If CInt(p) = code Then RunsAt = True
    Next
End Function
WScript.Echo RunsAt(4), RunsAt(5), RunsAt(61) ' expect: True False True
WScript.Echo Join(Split(main(7), "#"), "") ' expect: 第一段第二段第三段
WScript.Echo UBound(Split(main(7), "#")) + 1 ' expect: 3
