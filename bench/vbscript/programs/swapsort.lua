-- A recursive quicksort of 100,000 numbers, three times over, that partitions around the last
-- element and swaps through a function of its own.
local function swap(a, i, j)
  local t = a[i]
  a[i] = a[j]
  a[j] = t
end

local function partition(a, lo, hi)
  local p = a[hi]
  local i = lo - 1
  for j = lo, hi - 1 do
    if a[j] <= p then
      i = i + 1
      swap(a, i, j)
    end
  end
  swap(a, i + 1, hi)
  return i + 1
end

local function sort(a, lo, hi)
  if lo < hi then
    local p = partition(a, lo, hi)
    sort(a, lo, p - 1)
    sort(a, p + 1, hi)
  end
end

local n = 100000
local a = {}
local s = 0
local seed = 12345
for _ = 1, 3 do
  for i = 0, n - 1 do
    seed = (seed * 1103 + 12345) % 1000003
    a[i] = seed
  end
  sort(a, 0, n - 1)
  for i = 1, n - 1 do
    if a[i - 1] > a[i] then s = s - 1000000 end
  end
  for i = 0, n - 1, 97 do
    s = (s + a[i] * ((i % 7) + 1)) % 1000003
  end
end
print("swapsort = " .. s)
