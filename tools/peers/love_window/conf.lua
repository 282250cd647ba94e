-- A 390 x 844 window without vsync (the X server has no display to wait for); no sound.
function love.conf(t)
  t.identity = "peers_window"
  t.console = false
  t.window.title = "peers"
  t.window.width = 390
  t.window.height = 844
  t.window.vsync = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
end
