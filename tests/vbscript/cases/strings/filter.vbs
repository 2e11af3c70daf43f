Dim f
f = Filter(Array("apple", "banana", "cherry"), "an")
WScript.Echo UBound(f), f(0) ' expect: 0 banana
f = Filter(Array("apple", "banana", "cherry"), "an", False)
WScript.Echo Join(f, ",") ' expect: apple,cherry
f = Filter(Array("Apple", "apricot", "plum"), "ap", True, 1)
WScript.Echo Join(f, ",") ' expect: Apple,apricot
f = Filter(Array("Apple", "apricot", "plum"), "ap")
WScript.Echo Join(f, ",") ' expect: apricot
f = Filter(Array("a", "b"), "z")
WScript.Echo UBound(f) ' expect: -1
