-- String building with .., the twin of building command lists with &.
local total = 0
for k = 1, 40000 do
  local s = ""
  for j = 1, 40 do
    s = s .. "AtkingLineLight#" .. j .. "="
  end
  total = total + #s
end
print("strings = " .. total)
