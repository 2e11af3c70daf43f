-- The twin of a script class: a metatable with methods, the property as getter and setter.
local Counter = {}
Counter.__index = Counter

function Counter.new()
  return setmetatable({total_ = 0, factor = 1}, Counter)
end
function Counter:getTotal() return self.total_ end
function Counter:setTotal(v) self.total_ = v end
function Counter:add(n) self.total_ = (self.total_ + n * self.factor) % 1000003 end
function Counter:twice(n) return n + n end

local c = Counter.new()
c.factor = 3
for i = 1, 500000 do
  c:add(c:twice(i % 100))
  if c:getTotal() > 500000 then c:setTotal(c:getTotal() - 499979) end
end
print("classes = " .. c:getTotal())
