-- Numeric loops with integer arithmetic; the sum is kept small so it stays an integer.
local s = 0
for i = 1, 8000 do
  for j = 1, 2000 do
    s = (s + i * 3 + (j % 7) + (i // 5)) % 1000003
  end
end
print("loops = " .. s)
