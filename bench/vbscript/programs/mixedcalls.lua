-- Calls of the shapes skills are written in: a multi-way branch and a one-line if/else inside
-- called functions; the by-reference total and count are one-slot tables.
local function weight(kind, n)
  if kind == 0 then return n
  elseif kind == 1 or kind == 2 then return n * 2
  elseif kind == 3 then return n + 7
  else return 1 end
end

local function gap(a, b)
  if a > b then return a - b else return b - a end
end

local function tally(total, amount, count)
  total[1] = (total[1] + amount) % 1000003
  count[1] = count[1] + 1
end

local s, c = {0}, {0}
for i = 1, 1000000 do
  tally(s, gap(weight(i % 5, i % 11), i % 13), c)
end
print("mixedcalls = " .. s[1] .. " " .. c[1])
