Function F()
End Function
Function F() ' expect compile error line 3: 1041 Name redefined
End Function
