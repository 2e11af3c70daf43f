-- Many small function calls with arguments; the by-reference total is a one-slot table.
local function add3(a, b, c) return a + b + c end

local function clamp(v, lo, hi)
  if v < lo then v = lo end
  if v > hi then v = hi end
  return v
end

local function bump(total, amount)
  total[1] = (total[1] + amount) % 1000003
end

local s = {0}
for i = 1, 1000000 do
  bump(s, clamp(add3(i % 13, i % 7, 3), 5, 20))
end
print("calls = " .. s[1])
