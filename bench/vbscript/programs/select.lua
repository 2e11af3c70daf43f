-- The twin of a numeric Select Case: an if-elseif chain.
local s = 0
for i = 1, 2000000 do
  local code = i % 12
  if code == 0 then s = s + 1
  elseif code == 1 or code == 2 then s = s + 2
  elseif code == 3 then s = s + 3
  elseif code == 4 then s = s + 5
  elseif code == 5 or code == 6 or code == 7 then s = s + 7
  elseif code == 8 then s = s + 11
  elseif code == 9 then s = s + 13
  else s = s - 1
  end
  if s > 1000000 then s = s - 1000000 end
end
print("select = " .. s)
