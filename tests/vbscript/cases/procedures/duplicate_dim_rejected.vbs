Dim a
Dim a ' expect compile error line 2: 1041 Name redefined
