-- The peer micro-programs on LÖVE (tools/peers.sh runs them with love):
--   idle SECONDS        nothing to step, 60 frames a second
--   objects N FRAMES    N objects with an empty update, frames as fast as possible;
--                       prints "ns_per_object X" (one frame's time divided by N)
--   startup             prints "ready" from the first update, then quits
io.stdout:setvbuf("no")

local EmptyStep = {}
EmptyStep.__index = EmptyStep
function EmptyStep.new() return setmetatable({}, EmptyStep) end
function EmptyStep:update(dt) end

-- One frame as love.run steps it: events, then every object's update.
local function frame(objects, dt)
  love.event.pump()
  for name, a, b, c, d, e, f in love.event.poll() do
    if name == "quit" then return false end
  end
  for i = 1, #objects do objects[i]:update(dt) end
  return true
end

function love.run()
  local args = love.arg.parseGameArguments(arg)
  local mode = args[1]
  return function()
    if mode == "idle" then
      local frames = math.floor(tonumber(args[2]) * 60)
      local period = 1 / 60
      local deadline = love.timer.getTime()
      for _ = 1, frames do
        if not frame({}, period) then return 0 end
        deadline = deadline + period
        local wait = deadline - love.timer.getTime()
        if wait > 0 then love.timer.sleep(wait) end
      end
      return 0
    elseif mode == "objects" then
      local n, frames = tonumber(args[2]), tonumber(args[3])
      local objects = {}
      for i = 1, n do objects[i] = EmptyStep.new() end
      for _ = 1, 10 do frame(objects, 1 / 60) end
      local began = love.timer.getTime()
      for _ = 1, frames do frame(objects, 1 / 60) end
      local ns = (love.timer.getTime() - began) * 1e9
      print(string.format("ns_per_object %.3f", ns / (frames * n)))
      return 0
    elseif mode == "startup" then
      local marker = {update = function() print("ready") end}
      frame({marker}, 1 / 60)
      return 0
    end
    io.stderr:write("usage: idle SECONDS | objects N FRAMES | startup\n")
    return 2
  end
end
