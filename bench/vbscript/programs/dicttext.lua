-- The twin of a dictionary of state: text keys, membership, reads and writes, and key walks.
local d, count = {}, 0
for i = 1, 300000 do
  local key = "slot" .. (i % 500) .. "#" .. (i % 7)
  local v = d[key]
  if v ~= nil then
    d[key] = (v + i) % 1000
  else
    d[key] = i % 1000
    count = count + 1
  end
end
local s = 0
for _ = 1, 20 do
  local keys = {}
  for k in pairs(d) do keys[#keys + 1] = k end
  for i = 1, #keys do
    s = (s + d[keys[i]] + #keys[i]) % 1000003
  end
end
print("dicttext = " .. s .. " " .. count)
