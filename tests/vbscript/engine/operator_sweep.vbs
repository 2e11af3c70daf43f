' Every operator and conversion over edge values: errors are trapped, nothing may crash or overflow natively.
On Error Resume Next
Dim vals, ops, i, j, r, n
vals = Array(0, 1, -1, 32767, -32768, 2147483647, -2147483647 - 1, 1E+308, -1E+308, 0.5, "12", "x", Empty, Null, True, CByte(255), CCur(922337203685477), CSng(3.4E+38), #12/31/9999#, "")
WScript.Echo Err.Number, IsArray(vals) ' expect: 0 True
n = 0
For i = 0 To UBound(vals)
  For j = 0 To UBound(vals)
    r = vals(i) + vals(j) : r = vals(i) - vals(j) : r = vals(i) * vals(j) : r = vals(i) / vals(j)
    r = vals(i) \ vals(j) : r = vals(i) Mod vals(j) : r = vals(i) ^ vals(j) : r = vals(i) & vals(j)
    r = vals(i) And vals(j) : r = vals(i) Or vals(j) : r = vals(i) Xor vals(j) : r = vals(i) Eqv vals(j) : r = vals(i) Imp vals(j)
    r = vals(i) < vals(j) : r = vals(i) = vals(j)
    n = n + 1
  Next
  r = -vals(i) : r = Not vals(i) : r = Abs(vals(i)) : r = Int(vals(i)) : r = Fix(vals(i)) : r = Round(vals(i), 2) : r = CStr(vals(i))
  r = CInt(vals(i)) : r = CLng(vals(i)) : r = CDbl(vals(i)) : r = CCur(vals(i)) : r = CByte(vals(i)) : r = CSng(vals(i)) : r = CDate(vals(i))
  r = Hex(vals(i)) : r = Oct(vals(i)) : r = Sgn(vals(i)) : r = Sqr(vals(i)) : r = Exp(vals(i)) : r = Log(vals(i)) : r = Year(vals(i))
  r = FormatNumber(vals(i), 2) : r = Space(vals(i)) : r = Left("abc", vals(i)) : r = Mid("abc", vals(i)) : r = Chr(vals(i)) : r = ChrW(vals(i))
  r = DateAdd("d", vals(i), #1/1/2000#) : r = DateSerial(vals(i), vals(i), vals(i)) : r = TimeSerial(vals(i), 0, 0) : r = Weekday(vals(i))
  r = String(vals(i), "a") : r = Replace("abc", "b", "x", vals(i)) : r = Split("a b", " ", vals(i)) : r = InStr(vals(i), "abc", "b")
  r = -CCur(vals(i)) : r = CCur(vals(i)) * 1000
Next
WScript.Echo n ' expect: 400
