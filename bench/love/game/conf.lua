-- Headless: no window, no graphics; only what an empty game loop needs.
function love.conf(t)
    t.window = false
    t.modules.window = false
    t.modules.graphics = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
    t.modules.font = false
    t.modules.image = false
    t.modules.touch = false
    t.modules.mouse = false
    t.modules.keyboard = false
end
