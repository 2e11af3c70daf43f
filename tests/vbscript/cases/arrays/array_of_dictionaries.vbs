Dim sides(1), i
For i = 0 To 1
    Set sides(i) = CreateObject("Scripting.Dictionary")
Next
sides(0).Add "hp", 10
sides(1).Add "hp", 7
sides(1).Item("hp") = sides(1).Item("hp") - 2
WScript.Echo sides(0).Item("hp"), sides(1).Item("hp") ' expect: 10 5
