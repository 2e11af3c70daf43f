-- The twin of script-class objects in a dictionary: metatable objects in a table, walked with
-- method calls and field reads.
local Card = {}
Card.__index = Card

function Card.new() return setmetatable({atk = 0, def = 0, place = 0, hits_ = 0}, Card) end
function Card:power(dist) return self.atk * dist + self.def end
function Card:hit(n)
  self.hits_ = self.hits_ + n
  if self.hits_ > 1000 then self.hits_ = self.hits_ - 1000 end
end
function Card:getHits() return self.hits_ end

local d, count = {}, 0
for i = 1, 400 do
  local c = Card.new()
  c.atk = i % 9
  c.def = i % 5
  c.place = (i % 3) + 1
  d[i] = c
  count = count + 1
end
local s = 0
for r = 1, 2000 do
  for i = 1, 400 do
    local c = d[i]
    s = (s + c:power(r % 3 + 1)) % 1000003
    if c.place == (r % 3) + 1 then c:hit(i % 7) end
  end
end
for i = 1, 400 do
  s = (s + d[i]:getHits()) % 1000003
end
print("objects = " .. s .. " " .. count)
