' This file uses CR LF line ends and tab indentation, like the game's script texts.
Dim i, s
s = ""
For i = 1 To 3
	If i <> 2 Then
		s = s & i
	End If
Next
WScript.Echo s ' expect: 13
WScript.Echo "a" & _
	"b" ' expect: ab
