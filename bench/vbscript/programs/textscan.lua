-- The twin of InStr and Mid: plain string.find and string.sub.
local total = 0
for k = 1, 3000 do
  local s = ""
  for j = 1, 30 do
    s = s .. "CMD" .. (j % 9) .. "=" .. (k % 97) .. ";"
  end
  local p = 1
  while true do
    local q = string.find(s, ";", p, true)
    if q == nil then break end
    local part = string.sub(s, p, q - 1)
    total = (total + #part + (string.find(part, "=", 1, true) or 0)) % 1000003
    p = q + 1
  end
end
print("textscan = " .. total)
