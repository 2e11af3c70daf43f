Function F()
End Function
Function F() ' expect error line 3
End Function
