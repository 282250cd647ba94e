-- The window micro-programs on LÖVE (tools/peers.sh runs them with love): the screen
-- tools/peers/ours_window.cpp draws, 100 boxes, 100 circles and 20 lines of text.
--   startup        draws the screen once, prints "ready" once it is shown, then quits
--   idle SECONDS   keeps the screen shown at 60 frames a second (drawn again every frame)
io.stdout:setvbuf("no")

local font

local function draw()
  love.graphics.clear(0.55, 0.8, 0.92)
  for i = 0, 199 do
    love.graphics.setColor((i % 3) / 2, (i % 5) / 4, (i % 7) / 6)
    local x, y = 20 + (i * 37) % 350, 20 + (i * 53) % 800
    local w, h = 24 + i % 5 * 8, 24 + i % 7 * 6
    if i % 2 == 1 then
      love.graphics.ellipse("fill", x, y, w / 2, h / 2)
    else
      love.graphics.rectangle("fill", x - w / 2, y - h / 2, w, h)
    end
  end
  love.graphics.setColor(0.1, 0.1, 0.2)
  love.graphics.setFont(font)
  for i = 0, 19 do
    love.graphics.printf("Start-up screen, line " .. (i + 1), 0, 30 + i * 40 - 24, 390, "center")
  end
  love.graphics.present()
end

function love.run()
  local args = love.arg.parseGameArguments(arg)
  local mode = args[1]
  return function()
    -- The game's font ($PEERS_FONT) at 24 pixels, as the other engines draw the text.
    local file = assert(io.open(os.getenv("PEERS_FONT"), "rb"))
    font = love.graphics.newFont(love.filesystem.newFileData(file:read("*a"), "font.ttf"), 24)
    file:close()
    if mode == "startup" then
      love.event.pump()
      draw()
      print("ready")
      return 0
    elseif mode == "idle" then
      local frames = math.floor(tonumber(args[2]) * 60)
      local deadline = love.timer.getTime()
      for _ = 1, frames do
        love.event.pump()
        for name in love.event.poll() do
          if name == "quit" then return 0 end
        end
        draw()
        deadline = deadline + 1 / 60
        local wait = deadline - love.timer.getTime()
        if wait > 0 then love.timer.sleep(wait) end
      end
      return 0
    end
    io.stderr:write("usage: startup | idle SECONDS\n")
    return 2
  end
end
