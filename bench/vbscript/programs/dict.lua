-- A Lua table standing in for Scripting.Dictionary: adds, lookups, membership and removals.
local d, count = {}, 0
local n = 200000
for i = 1, n do
  d["k" .. i] = i
  count = count + 1
end
local s = 0
for i = 1, 4 * n do
  local key = "k" .. ((i * 7) % (n + 1000))
  local v = d[key]
  if v ~= nil then s = (s + v) % 1000003 end
end
for i = 1, n, 2 do
  d["k" .. i] = nil
  count = count - 1
end
print("dict = " .. s .. " " .. count)
