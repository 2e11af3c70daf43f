-- Recursive calls: the cost of entering and leaving a function.
local function fib(n)
  if n < 2 then
    return n
  else
    return fib(n - 1) + fib(n - 2)
  end
end

print("fib(33) = " .. fib(33))
