-- kelptest: the runner of the Lua-level tests. Each test runs as a coroutine, one resume a
-- frame, so it can wait for frames or for a callback. A failure is raised as an error (with the
-- test's traceback) from the frame it happened in; the next frame goes on with the next test.
local M = {}

local tests = {}
local index, current = 0, nil
local passed, failed = 0, 0

function M.test(name, fn) tests[#tests + 1] = {name = name, fn = fn} end

-- Waits `n` frames.
function M.frames(n) for _ = 1, n do coroutine.yield() end end

-- Waits until `cond()` holds, at most `limit` frames (100 by default).
function M.waitUntil(cond, limit, what)
    for _ = 1, limit or 100 do
        if cond() then return end
        coroutine.yield()
    end
    error("timed out waiting for " .. (what or "a condition"), 2)
end

function M.eq(actual, expected, what)
    if actual ~= expected then
        error(string.format("%s: expected %q, got %q", what or "value", tostring(expected), tostring(actual)), 2)
    end
end

function M.fails(fn, pattern, ...)
    local ok, err = pcall(fn, ...)
    if ok then error("expected an error" .. (pattern and (" matching " .. pattern) or ""), 2) end
    if pattern and not tostring(err):find(pattern) then error("error '" .. tostring(err) .. "' does not match " .. pattern, 2) end
    return err
end

-- One frame of the run; true once every test has run.
function M.step()
    if not current then
        index = index + 1
        local t = tests[index]
        if not t then
            print(string.format("%d passed, %d failed", passed, failed))
            return true
        end
        current = {name = t.name, co = coroutine.create(t.fn)}
    end
    local ok, err = coroutine.resume(current.co)
    if not ok then
        local name, co = current.name, current.co
        failed = failed + 1
        current = nil
        error("FAILED " .. name .. ": " .. debug.traceback(co, tostring(err)), 0)
    end
    if coroutine.status(current.co) == "dead" then
        passed = passed + 1
        print("ok " .. current.name)
        current = nil
    end
    return false
end

return M
