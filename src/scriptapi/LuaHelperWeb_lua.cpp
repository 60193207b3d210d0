// Script binding of LuaHelperWeb: GET, POST and image downloads with retries, in the global
// LuaHelper table; GetRequest, PostRequest and DownloadImage return WebTask objects.
// The last three arguments may be left out: timeout 10 s, interval 1 s, one attempt. Callbacks
// run from the frame loop; their errors are logged with the traceback (ScriptCallback).
#include "engine/lua/Binding.h"
#include "scriptapi/LuaHelperWeb.h"
#include "scriptapi/ScriptBindings.h"
#include "shell/ScriptCallback.h"
#include "scriptapi/WebTask.h"

namespace {

using H = LuaHelperWeb;
using Fn = kelp::lua::LuaFunction;
using Form = kelp::Ref<kelp::WebForm>;
using Opt = std::optional<int32_t>;
using OptF = std::optional<float>;

// Stands in for a missing argument only: an explicit 0 is passed on and means no time limit.
constexpr int32_t kTimeout = 10;
// Has no effect with the default single attempt, since the pause comes between attempts.
constexpr float kInterval = 1.f;
// One attempt means no retry; a script has to ask for 2 or more to get any.
constexpr int32_t kAttempts = 1;

// Serves the text and the byte functions alike, because both deliver a std::string. The template
// arguments must match DataCallback; an absent error reaches the script as nil.
H::DataCallback data(const Fn& fn) { return ScriptCallback::From<const std::optional<std::string>&, const std::string&>(fn); }
// The same for images: the second argument is the sprite, or nil when none could be made.
H::SpriteCallback sprite(const Fn& fn) { return ScriptCallback::From<const std::optional<std::string>&, kelp::Sprite*>(fn); }
// Moves the task into a reference-counted object that a script can hold and later pass to
// StartTask.
kelp::Ref<WebTask> box(kelp::Task task) { return kelp::makeRef<WebTask>(std::move(task)); }

// Starts at once and returns nothing, so the callback is the script's one way to the result.
// WWWGetText(url, fn) becomes a request with a 10 s limit, a 1 s interval and one attempt.
void getText(std::string url, Fn complete, Opt timeout, OptF interval, Opt count) {
    H::WWWGetText(std::move(url), data(complete), timeout.value_or(kTimeout), interval.value_or(kInterval), count.value_or(kAttempts));
}
// Differs from getText in the native call alone: the callback gets the body undecoded.
void getByte(std::string url, Fn complete, Opt timeout, OptF interval, Opt count) {
    H::WWWGetByte(std::move(url), data(complete), timeout.value_or(kTimeout), interval.value_or(kInterval), count.value_or(kAttempts));
}
// Returns the task unstarted, and nothing is sent until the script starts it. bText is left for
// last so that the arguments before it line up with WWWGetText; missing, it means text. Retries
// don't run in the returned object but as new tasks on the host.
kelp::Ref<WebTask> getRequest(std::string url, Fn complete, Opt timeout, OptF interval, Opt count, std::optional<bool> bText) {
    return box(H::GetRequest(std::move(url), data(complete), timeout.value_or(kTimeout), interval.value_or(kInterval),
                             count.value_or(kAttempts), bText.value_or(true)));
}
// A nil form is passed on as a null Ref, and the native task posts an empty form in its place. The
// form is shared rather than copied, so a change made while attempts remain can show up in a later
// one.
void postText(std::string url, Form form, Fn complete, Opt timeout, OptF interval, Opt count) {
    H::WWWPostText(std::move(url), std::move(form), data(complete), timeout.value_or(kTimeout), interval.value_or(kInterval),
                   count.value_or(kAttempts));
}
// Treats the form as postText does and returns the reply as raw bytes.
void postByte(std::string url, Form form, Fn complete, Opt timeout, OptF interval, Opt count) {
    H::WWWPostByte(std::move(url), std::move(form), data(complete), timeout.value_or(kTimeout), interval.value_or(kInterval),
                   count.value_or(kAttempts));
}
// The unstarted counterpart of postText and postByte, with bText choosing between them and text as
// the default.
kelp::Ref<WebTask> postRequest(std::string url, Form form, Fn complete, Opt timeout, OptF interval, Opt count,
                               std::optional<bool> bText) {
    return box(H::PostRequest(std::move(url), std::move(form), data(complete), timeout.value_or(kTimeout),
                              interval.value_or(kInterval), count.value_or(kAttempts), bText.value_or(true)));
}
// An interval under 1 s is accepted here but raised to 1 s by GetUrlSprite.
void urlSprite(std::string url, Fn complete, Opt timeout, OptF interval, Opt count) {
    H::GetUrlSprite(std::move(url), sprite(complete), timeout.value_or(kTimeout), interval.value_or(kInterval),
                    count.value_or(kAttempts));
}
// Unlike urlSprite, this applies the interval as given, so 0.2 really waits 0.2 s. Its retries
// stay inside the returned task, which ends after the last one.
kelp::Ref<WebTask> downloadImage(std::string url, Fn complete, Opt timeout, OptF interval, Opt count) {
    return box(H::DownloadImage(std::move(url), sprite(complete), timeout.value_or(kTimeout), interval.value_or(kInterval),
                                count.value_or(kAttempts)));
}
// A free function, so that scripts call LuaHelper.StartTask(task). The reference parameter
// requires an actual WebTask, not nil.
void startTask(WebTask& task) { task.Start(); }

} // namespace

// Adds to the LuaHelper table that the scene and touch bindings also fill. Everything with a
// callback or a default goes through a wrapper; GetWWWForm has neither and is bound directly. When
// a default changes, change the help texts that state it as well.
void ScriptBindings::BindLuaHelperWeb(kelp::lua::State& state) {
    kelp::lua::StaticClass(state, "LuaHelper", "")
        .function<&getText>("WWWGetText",
                            "WWWGetText(url, complete(error, text), timeout, interval, requestCount): GET on the Lua host; "
                            "`error` is nil on success; up to `requestCount` attempts `interval` game seconds apart, each "
                            "limited to `timeout` seconds (0: no limit); one callback with the last attempt's error and body.")
        .function<&getByte>("WWWGetByte", "WWWGetByte(url, complete(error, bytes), ...): as WWWGetText, the body as raw bytes.")
        .function<&getRequest>("GetRequest",
                               "GetRequest(url, complete, timeout, interval, requestCount, bText = true): the GET task, not "
                               "started (LuaHelper.StartTask).")
        .function<&postText>("WWWPostText",
                             "WWWPostText(url, form, complete(error, text), ...): POST of a WebForm (nil: an empty one), "
                             "retried as WWWGetText.")
        .function<&postByte>("WWWPostByte", "WWWPostByte(url, form, complete(error, bytes), ...): as WWWPostText, raw bytes.")
        .function<&postRequest>("PostRequest",
                                "PostRequest(url, form, complete, timeout, interval, requestCount, bText = true): the POST "
                                "task, not started.")
        .function<&H::GetWWWForm>("GetWWWForm", "A new empty Engine.WebForm.")
        .function<&urlSprite>("GetUrlSprite",
                              "GetUrlSprite(url, complete(error, sprite), timeout, interval, requestCount): downloads a PNG "
                              "or JPEG into a sprite (whole texture, pivot (0, 0), 100 pixels per unit), at least 1 s "
                              "between attempts; `sprite` is nil unless `error` is nil or blank.")
        .function<&downloadImage>("DownloadImage",
                                  "DownloadImage(url, complete, timeout, interval, requestCount): the image task, not "
                                  "started; its pause between attempts is `interval` as given.")
        .function<&startTask>("StartTask",
                              "Starts a WebTask on the Lua host: it runs its first step at once and ends, without a "
                              "callback, if the host is destroyed. A task starts once.");
}
