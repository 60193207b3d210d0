// LuaHelperWeb: the script functions that fetch text or bytes with GET or POST and download
// images into sprites, each as a frame-stepped task on the Lua host with a bounded number of
// attempts, a time limit per attempt and a pause (game time) between attempts. The script sees
// exactly one callback per call, unless the host is destroyed first (then none). Stateless;
// scripts see these functions in the LuaHelper table. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Task.h"

class LuaHelperWeb {
public:
    // (error, data): error is none on success; data is the body of the last attempt, also with an
    // error (text decoded as UTF-8 for the text functions, the raw bytes for the byte functions).
    using DataCallback = std::function<void(const std::optional<std::string>& error, const std::string& data)>;
    // (error, sprite): the sprite is none unless error is none, empty or white space.
    using SpriteCallback = std::function<void(const std::optional<std::string>& error, kelp::Sprite* sprite)>;
    // Makes (unsent) the texture request of one image attempt; tests stand in replies with it.
    using TextureSource = std::function<kelp::Ref<kelp::WebRequest>(const std::string& url)>;

    // Start GetRequest / PostRequest on the Lua host. A null form posts an empty one.
    static void WWWGetText(std::string url, DataCallback complete, int32_t timeout, float interval, int32_t requestCount);
    static void WWWGetByte(std::string url, DataCallback complete, int32_t timeout, float interval, int32_t requestCount);
    static void WWWPostText(std::string url, kelp::Ref<kelp::WebForm> form, DataCallback complete, int32_t timeout,
                            float interval, int32_t requestCount);
    static void WWWPostByte(std::string url, kelp::Ref<kelp::WebForm> form, DataCallback complete, int32_t timeout,
                            float interval, int32_t requestCount);

    // The GET or POST task, not started. A failed attempt with attempts left waits `interval`
    // seconds, then starts the next attempt as a new task on the host through the WWW function
    // of its kind. A missing `complete` fails the task when the result is delivered.
    static kelp::Task GetRequest(std::string url, DataCallback complete, int32_t timeout, float interval,
                                 int32_t requestCount, bool bText);
    static kelp::Task PostRequest(std::string url, kelp::Ref<kelp::WebForm> form, DataCallback complete, int32_t timeout,
                                  float interval, int32_t requestCount, bool bText);

    // A new empty form.
    static kelp::Ref<kelp::WebForm> GetWWWForm();

    // Starts DownloadImage on the Lua host with at least one second between attempts.
    static void GetUrlSprite(std::string url, SpriteCallback complete, int32_t timeout, float interval, int32_t requestCount);
    // The image task, not started: PNG or JPEG into a sprite over the whole texture, pivot (0, 0),
    // 100 pixels per unit. Retries run inside the same task.
    static kelp::Task DownloadImage(std::string url, SpriteCallback complete, int32_t timeout, float interval,
                                    int32_t requestCount);
    // DownloadImage over any source of texture requests.
    static kelp::Task DownloadImageFrom(TextureSource source, std::string url, SpriteCallback complete, int32_t timeout,
                                        float interval, int32_t requestCount);
};
