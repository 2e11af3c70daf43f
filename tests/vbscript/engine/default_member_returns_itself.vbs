' A default property that answers its own object must end in an error, not endless recursion.
Class C
  Public Default Property Get V
    Set V = Me
  End Property
End Class
Dim o
Set o = New C
WScript.Echo o + 1
' expect runtime error line 9: 438 Object doesn't support this property or method
