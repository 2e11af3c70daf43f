DIM Value
value = 3
if VALUE = 3 then wscript.echo "three" ' expect: three
FOR value = 1 TO 2 : NEXT
WScript.Echo vAlUe ' expect: 3
function Twice(N)
    twice = n * 2
END FUNCTION
WScript.Echo TWICE(4) ' expect: 8
