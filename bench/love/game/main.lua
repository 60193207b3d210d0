-- Runs KELP_BENCH_FRAMES empty frames (update with a fixed step), then quits.
local frames = tonumber(os.getenv("KELP_BENCH_FRAMES") or "1")

function love.update(dt) end

function love.run()
    return function()
        for _ = 1, frames do
            love.event.pump()
            for name in love.event.poll() do
                if name == "quit" then return 0 end
            end
            love.update(0.02)
        end
        return 0
    end
end
