Sub Two(a, b)
End Sub
Two(1, 2) ' expect error line 3
