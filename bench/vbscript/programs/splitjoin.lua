-- Split and Join over a command-list shaped line; Lua has no split, so it is written here.
local function split(s, sep)
  local parts, n, start = {}, 0, 1
  while true do
    local i = string.find(s, sep, start, true)
    n = n + 1
    if not i then
      parts[n] = string.sub(s, start)
      return parts, n
    end
    parts[n] = string.sub(s, start, i - 1)
    start = i + #sep
  end
end
-- Len counts characters; the line has one two-character Chinese word, 3 bytes each in UTF-8.
local line = "PersonBloodControl,1,2,2,5,,AtkingLineLight,1,BattleMoveControl,3,中毒,x"
local fields, total = 0, 0
for k = 1, 100000 do
  local parts, n = split(line, ",")
  fields = fields + n
  total = total + utf8.len(table.concat(parts, "#"))
end
print("splitjoin = " .. fields .. " " .. total)
