Function main(n)
    Select Case n
        Case 1
            main = "QV-Swift-01"
        Case 2
            main = "3#4#61"
        Case 3
            main = "技能名稱#1"
        Case 4
            main = "攻擊#3"
        Case 5
            main = "近#1"
        Case 6
            main = "劍3+#1"
        Case 7
            main = "以劍攻擊時,#攻擊力+2。"
        Case 8
            main = "ON"
    End Select
End Function
Dim n
For n = 1 To 8
    WScript.Echo n & ":" & main(n)
Next
' expect: 1:QV-Swift-01
' expect: 2:3#4#61
' expect: 3:技能名稱#1
' expect: 4:攻擊#3
' expect: 5:近#1
' expect: 6:劍3+#1
' expect: 7:以劍攻擊時,#攻擊力+2。
' expect: 8:ON
WScript.Echo "[" & main(99) & "]" ' expect: []
