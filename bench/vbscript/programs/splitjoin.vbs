' Split and Join over a command-list shaped line.
Dim line, k, parts, fields, total
line = "PersonBloodControl,1,2,2,5,,AtkingLineLight,1,BattleMoveControl,3,中毒,x"
fields = 0
total = 0
For k = 1 To 100000
    parts = Split(line, ",")
    fields = fields + UBound(parts) + 1
    total = total + Len(Join(parts, "#"))
Next
WScript.Echo "splitjoin = " & fields & " " & total
