Dim a(3)
WScript.Echo UBound(a) ' expect: 3
ReDim a(5) ' expect runtime error line 3: 10 This array is fixed or temporarily locked
