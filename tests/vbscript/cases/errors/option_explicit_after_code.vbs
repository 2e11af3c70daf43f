Dim a
Option Explicit ' expect error line 2
