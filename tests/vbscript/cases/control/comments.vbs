Rem a whole-line comment
' another comment
Dim a ' trailing comment
a = 1 : Rem comment after a colon
WScript.Echo a ' expect: 1
WScript.Echo "text ' not a comment" ' expect: text ' not a comment
REM upper case works too
rem and lower case
WScript.Echo "end" ' expect: end
