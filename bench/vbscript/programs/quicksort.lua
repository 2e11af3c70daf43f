-- Recursive quicksort of 100,000 numbers, three times over: element reads, writes and swaps.
local function qsort(a, lo, hi)
  local i, j = lo, hi
  local p = a[(lo + hi) // 2]
  while i <= j do
    while a[i] < p do i = i + 1 end
    while a[j] > p do j = j - 1 end
    if i <= j then
      local t = a[i]
      a[i] = a[j]
      a[j] = t
      i = i + 1
      j = j - 1
    end
  end
  if lo < j then qsort(a, lo, j) end
  if i < hi then qsort(a, i, hi) end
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
  qsort(a, 0, n - 1)
  for i = 1, n - 1 do
    if a[i - 1] > a[i] then s = s - 1000000 end
  end
  for i = 0, n - 1, 97 do
    s = (s + a[i] * ((i % 7) + 1)) % 1000003
  end
end
print("quicksort = " .. s)
