-- Reads and writes of a two-dimensional array (a table of rows).
local g = {}
for i = 1, 100 do
  local row = {}
  for j = 1, 100 do row[j] = 0 end
  g[i] = row
end
for r = 1, 2000 do
  for i = 1, 100 do
    local row = g[i]
    for j = 1, 100 do
      row[j] = (row[j] * 3 + i * j + r) % 997
    end
  end
end
local s = 0
for i = 1, 100 do
  for j = 1, 100 do
    s = s + g[i][j]
  end
end
print("arrays2d = " .. s)
