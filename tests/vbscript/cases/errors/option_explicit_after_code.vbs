Dim a
Option Explicit ' expect compile error line 2: 1042 Must be first statement on the line
