Dim outer, inner
Set outer = CreateObject("Scripting.Dictionary")
Set inner = CreateObject("Scripting.Dictionary")
inner.Add "hp", 10
outer.Add "hero", inner
outer("hero").Item("hp") = 7
WScript.Echo inner("hp"), outer("hero").Count ' expect: 7 1
