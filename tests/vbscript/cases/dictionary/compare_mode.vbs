Dim b, t
Set b = CreateObject("Scripting.Dictionary")
b.Add "a", 1
WScript.Echo b.CompareMode, b.Exists("A") ' expect: 0 False
Set t = CreateObject("Scripting.Dictionary")
t.CompareMode = vbTextCompare
t.Add "a", 1
WScript.Echo t.CompareMode, t.Exists("A"), t("A") ' expect: 1 True 1
On Error Resume Next
t.Add "A", 2
WScript.Echo Err.Number ' expect: 457
