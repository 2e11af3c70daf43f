' Default marks a Property Get, a Function or a Sub; on a Property Let it does not compile.
Class Box
  Private v
  Public Property Get Value
    Value = v
  End Property
  Public Default Property Let Value(x)
    v = x
  End Property
End Class
' expect compile error line 7: 1058 'Default' declaration can only be on Property Get
