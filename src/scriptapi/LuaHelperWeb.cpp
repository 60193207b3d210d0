/*
 * Runs web requests as coroutines that send, look once per frame whether the reply is in, and then
 * deliver it or try again. The WWW functions and GetUrlSprite start such a task on the Lua host,
 * while GetRequest, PostRequest and DownloadImage just build one. Text and byte requests retry by
 * starting a new task with the lowered attempt count; image downloads loop inside one task.
 */
#include "scriptapi/LuaHelperWeb.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "shell/Lua.h"

using kelp::Ref;
using kelp::WebRequest;

namespace {

// Releases the request when the attempt ends, however it ends: a task stopped with its host
// aborts the transfer instead of leaving it running.
struct DisposeAtEnd {
    Ref<WebRequest> request;
    // Runs before the Ref member lets go, so the request is still alive here. Don't copy this
    // struct: each copy would dispose the same request again.
    ~DisposeAtEnd() { request->Dispose(); }
    WebRequest* operator->() const noexcept { return request.get(); }
};

// Only an empty text counts as no error; an error of " " is passed on as it is.
std::optional<std::string> errorOf(const WebRequest& r) {
    if (r.error().empty()) return std::nullopt;
    return r.error();
}

// True for an empty string too. The unsigned char parameter matters, because std::isspace is
// undefined for negative char values.
bool isBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// Throws with the task kind and url, which fails the task. It is called at delivery, so a request
// without a callback is still sent first.
void requireCallback(bool given, const char* task, const std::string& url) {
    if (!given) throw std::runtime_error(std::string(task) + ": no complete callback was given for " + url);
}

// Makes one attempt, then delivers or hands the rest to a new task. With requestCount 3 and steady
// failure, the tasks get 3, 2 and 1, and the last one delivers the error. A count of 0 or less
// still makes one attempt. Parameters are taken by value because the coroutine outlives the call
// that made it.
kelp::Task DataTask(std::string url, Ref<kelp::WebForm> form, bool post, LuaHelperWeb::DataCallback complete,
                    int32_t timeout, float interval, int32_t requestCount, bool bText) {
    const char* kind = post ? "PostRequest" : "GetRequest";
    {
        // The enclosing block ends before the pause below, so a failed request is released during
        // the wait instead of after it.
        DisposeAtEnd request{post ? WebRequest::Post(url, form ? *form : *LuaHelperWeb::GetWWWForm()) : WebRequest::Get(url)};
        request->setTimeout(timeout);
        request->SendWebRequest();
        while (!request->isDone()) co_await kelp::EndOfFrame{};
        requestCount -= 1;
        if (requestCount <= 0 || request->error().empty()) {
            const std::vector<uint8_t>& body = request->data();
            // Copies the body out of the request; std::string holds raw bytes, zeros included.
            std::string data = bText ? request->text() : std::string(body.begin(), body.end());
            requireCallback(static_cast<bool>(complete), kind, url);
            // Marks the result as delivered. Success on the first of 3 attempts leaves 2 here, and
            // without this reset the task would go on to send again.
            requestCount = 0;
            complete(errorOf(*request.request), data);
        }
    }
    if (requestCount <= 0) co_return;
    co_await kelp::WaitSeconds{interval};
    // The retry belongs to the host, and this task ends right after starting it. The end of a task
    // from GetRequest or PostRequest therefore doesn't mean that the callback has run.
    if (post && bText) LuaHelperWeb::WWWPostText(url, form, complete, timeout, interval, requestCount);
    else if (post) LuaHelperWeb::WWWPostByte(url, form, complete, timeout, interval, requestCount);
    else if (bText) LuaHelperWeb::WWWGetText(url, complete, timeout, interval, requestCount);
    else LuaHelperWeb::WWWGetByte(url, complete, timeout, interval, requestCount);
}

// The host steps the task and stops it when it is destroyed itself.
void StartOnHost(kelp::Task task) { Lua::instance()->StartTask(std::move(task)); }

} // namespace

void LuaHelperWeb::WWWGetText(std::string url, DataCallback complete, int32_t timeout, float interval, int32_t requestCount) {
    StartOnHost(GetRequest(std::move(url), std::move(complete), timeout, interval, requestCount, true));
}

void LuaHelperWeb::WWWGetByte(std::string url, DataCallback complete, int32_t timeout, float interval, int32_t requestCount) {
    StartOnHost(GetRequest(std::move(url), std::move(complete), timeout, interval, requestCount, false));
}

void LuaHelperWeb::WWWPostText(std::string url, Ref<kelp::WebForm> form, DataCallback complete, int32_t timeout,
                               float interval, int32_t requestCount) {
    StartOnHost(PostRequest(std::move(url), std::move(form), std::move(complete), timeout, interval, requestCount, true));
}

void LuaHelperWeb::WWWPostByte(std::string url, Ref<kelp::WebForm> form, DataCallback complete, int32_t timeout,
                               float interval, int32_t requestCount) {
    StartOnHost(PostRequest(std::move(url), std::move(form), std::move(complete), timeout, interval, requestCount, false));
}

kelp::Task LuaHelperWeb::GetRequest(std::string url, DataCallback complete, int32_t timeout, float interval,
                                    int32_t requestCount, bool bText) {
    return DataTask(std::move(url), {}, false, std::move(complete), timeout, interval, requestCount, bText);
}

kelp::Task LuaHelperWeb::PostRequest(std::string url, Ref<kelp::WebForm> form, DataCallback complete, int32_t timeout,
                                     float interval, int32_t requestCount, bool bText) {
    return DataTask(std::move(url), std::move(form), true, std::move(complete), timeout, interval, requestCount, bText);
}

Ref<kelp::WebForm> LuaHelperWeb::GetWWWForm() { return kelp::makeRef<kelp::WebForm>(); }

void LuaHelperWeb::GetUrlSprite(std::string url, SpriteCallback complete, int32_t timeout, float interval,
                                int32_t requestCount) {
    // Raises short pauses to one second: 0.2 becomes 1, 2.5 stays. DownloadImage called directly
    // keeps the interval it gets.
    StartOnHost(DownloadImage(std::move(url), std::move(complete), timeout, std::max(1.f, interval), requestCount));
}

kelp::Task LuaHelperWeb::DownloadImage(std::string url, SpriteCallback complete, int32_t timeout, float interval,
                                       int32_t requestCount) {
    return DownloadImageFrom([](const std::string& u) { return WebRequest::GetTexture(u); }, std::move(url),
                             std::move(complete), timeout, interval, requestCount);
}

kelp::Task LuaHelperWeb::DownloadImageFrom(TextureSource source, std::string url, SpriteCallback complete, int32_t timeout,
                                           float interval, int32_t requestCount) {
    for (;;) {
        {
            // Asks the source for a fresh request in every round, so the source must be callable
            // repeatedly.
            DisposeAtEnd request{source(url)};
            request->setTimeout(timeout);
            request->SendWebRequest();
            while (!request->isDone()) co_await kelp::EndOfFrame{};
            requestCount -= 1;
            if (requestCount <= 0 || request->error().empty()) {
                Ref<kelp::Sprite> sprite;
                kelp::Texture* texture = request->texture();
                // Without a texture the sprite stays none even if there is no error, so callbacks
                // should test the sprite as well.
                if (texture && isBlank(request->error())) {
                    // A 256 by 128 texture gives the rect (0, 0, 256, 128), which at 100 pixels
                    // per unit is 2.56 by 1.28 units. The sprite gets its own texture reference,
                    // as the request is disposed soon after.
                    kelp::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
                    sprite = kelp::makeRef<kelp::Sprite>(Ref<kelp::Texture>(texture), whole, kelp::Vector2{0, 0}, 100.f);
                }
                requireCallback(static_cast<bool>(complete), "DownloadImage", url);
                requestCount = 0;
                // The local Ref drops the sprite after this call, so a callback that keeps it
                // needs its own reference.
                complete(errorOf(*request.request), sprite.get());
            }
        }
        if (requestCount <= 0) co_return;
        // The next attempt runs inside this task.
        co_await kelp::WaitSeconds{interval};
    }
}
