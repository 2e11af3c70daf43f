' Enough keys that the index grows several times, with removals between lookups, so that a key
' moved within the index by a removal is still found and a removed one is not.
Dim d, i, bad, n
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 3000
    d.Add "key" & i, i
Next
For i = 3 To 3000 Step 3
    d.Remove "key" & i
Next
bad = 0
For i = 1 To 3000
    If d.Exists("key" & i) <> (i Mod 3 <> 0) Then bad = bad + 1
    If i Mod 3 <> 0 Then If d("key" & i) <> i Then bad = bad + 1
Next
WScript.Echo d.Count, bad ' expect: 2000 0
For i = 1 To 3000 Step 3
    d("key" & i) = -i
Next
WScript.Echo d.Count, d("key1"), d("key2"), d("key2998") ' expect: 2000 -1 2 -2998
n = 0
For Each i In d.Keys
    n = n + 1
Next
WScript.Echo n, d.Keys()(0), d.Keys()(1999) ' expect: 2000 key1 key2999
' Numbers name one entry whatever their subtype; texts and Empty are other keys.
d.RemoveAll
d.Add 1, "one"
WScript.Echo d(CLng(1)), d(CDbl(1)), d.Exists("1"), d.Exists(Empty), d.Count ' expect: one one False False 1
d.Add True, "true"
WScript.Echo d(-1), d.Count ' expect: true 2
d.Add 0, "zero"
WScript.Echo d.Exists(False), d.Exists(Empty) ' expect: True False
' Text comparison finds a key under any case, also after other keys were removed.
Set d = CreateObject("Scripting.Dictionary")
d.CompareMode = 1
For i = 1 To 200
    d.Add "Name" & i, i
Next
For i = 1 To 200 Step 2
    d.Remove "NAME" & i
Next
WScript.Echo d.Count, d("nAmE42"), d.Exists("name41"), d.Exists("NAME42") ' expect: 100 42 False True
d.Key("name42") = "Other"
WScript.Echo d.Exists("OTHER"), d.Exists("Name42"), d("other") ' expect: True False 42
