-- No window, drawing or sound: the micro-programs only step.
function love.conf(t)
  t.identity = "peers"
  t.console = false
  t.window = false
  t.modules.window = false
  t.modules.graphics = false
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
end
