Sub One(a)
End Sub
One 1, 2 ' expect runtime error line 3: 450 Wrong number of arguments or invalid property assignment
