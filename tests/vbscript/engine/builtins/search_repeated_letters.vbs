' Searches whose needle repeats its own beginning: every match is found, the first or last as asked,
' also when both texts are long runs of one letter.
Dim t
t = "abaabababaab"
WScript.Echo InStr(t, "abab"), InStr(6, t, "abab"), InStr(t, "aab"), InStr(t, "abac") ' expect: 4 6 3 0
WScript.Echo InStrRev(t, "abab"), InStrRev(t, "abab", 9), InStrRev(t, "aab", 4), InStrRev(t, "ba", 3) ' expect: 6 6 0 2
WScript.Echo Replace("aaaa", "aa", "b"), Replace("aAaAa", "aa", "-", 1, -1, vbTextCompare) ' expect: bb --a
WScript.Echo Join(Split("xaabaabx", "aab"), "|"), Join(Filter(Array("abab", "aabb", "baba"), "bab"), "|") ' expect: x||x abab|baba
Dim run
run = String(300000, "a")
WScript.Echo InStr(run, String(3000, "a") & "b"), InStr(run & "b", String(3000, "a") & "b") ' expect: 0 297001
WScript.Echo InStrRev(run, "b" & String(3000, "a")), InStrRev("b" & run, "b" & String(3000, "a")) ' expect: 0 1
WScript.Echo UBound(Split(run, String(3000, "a") & "b")), Len(Replace(run, "a" & String(2999, "a") & "b", "")) ' expect: 0 300000
