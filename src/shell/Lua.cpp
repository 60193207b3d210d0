/*
 * Hosts the script VM and passes engine events to script functions. Create builds the VM, runs
 * Main and stores the callbacks that the frame events and shell calls later use. Frame events go
 * through callLogged, which reports errors and carries on, while calls that need an answer go
 * through callRequired, which throws. OnDestroy gives the script a last call, then CloseVm drops
 * the handles and the VM, or hands a VM still running a script to ClosingVm.
 */
#include "shell/Lua.h"

#include <algorithm>
#include <cctype>

#include "asset/AssetExtensions.h"
#include "asset/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/lua/BindingRegistry.h"
#include "engine/scene/Runtime.h"
#include "shell/ScriptCallback.h"
#include "shell/App.h"
#include "shell/Util.h"

using kelp::lua::LuaError;
using kelp::lua::LuaFunction;
using kelp::lua::LuaTable;
using kelp::lua::Value;

namespace {

// Holds a VM that was still running a script when its host died, until the end of the frame.
class ClosingVm : public kelp::Object {
public:
    explicit ClosingVm(std::unique_ptr<kelp::lua::State> vm) : m_vm(std::move(vm)) {}
    void destroyObject() override {
        // Frees the VM here rather than in the destructor, at the moment the runtime carries out
        // the queued destruction.
        m_vm.reset();
        markDead();
    }

private:
    std::unique_ptr<kelp::lua::State> m_vm;
};

// Uses the wording Lua itself gives for calling an undefined global, so a missing callback reads
// like a script error.
std::string missing(const char* name) { return std::string("attempt to call a nil value (global '") + name + "')"; }

// Calls a frame callback; an absent one or an error is logged and dispatch goes on. True when
// the callback returned.
template <class... A>
bool callLogged(const LuaFunction& fn, const char* name, const A&... args) {
    // Both an absent callback and a failed one return false, so a caller can tell that the script
    // function did not finish.
    if (!fn.valid()) {
        kelp::Log::Error(missing(name));
        return false;
    }
    try {
        fn.call(args...);
        return true;
    } catch (const LuaError& e) {
        ScriptCallback::Report(e);
    } catch (const std::exception& e) {
        // Errors raised by C++ code called from the script end here with their plain text, so they
        // do not leave the frame event.
        kelp::Log::Error(e.what());
    }
    return false;
}

// Calls a callback the shell needs a result of; an absent one is an error of the call.
template <class R, class... A>
R callRequired(const LuaFunction& fn, const char* name, const A&... args) {
    // Throws instead of logging, because the caller cannot go on without the result.
    if (!fn.valid()) throw LuaError(missing(name), {});
    return fn.call<R>(args...);
}

bool blank(std::string_view s) {
    // True for an empty name too. The unsigned char parameter matters: isspace is undefined for
    // negative char values, which bytes of UTF-8 text can be.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

Lua::Lua() = default;
Lua::~Lua() = default;

// --- creation ---

void Lua::Create() {
    // The order matters: symbols and loader must be in place before Main runs, Main needs the
    // environment table, and callbacks exist only once Main has defined them.
    m_luaEnv = std::make_unique<kelp::lua::State>();
    kelp::lua::BindingRegistry::instance().openAll(*m_luaEnv);
    DefineSymbols();
    InstallLoader();
    BuildEnvironment();
    RunMain();
    FetchCallbacks();
}

void Lua::DefineSymbols() {
    const std::string& symbols = Framework::App::scriptingDefineSymbols();
    if (symbols.empty()) return;
    for (size_t start = 0;;) {
        size_t cut = symbols.find(';', start);
        // Each piece between semicolons becomes a value set to true: "A;B" defines A and then B.
        // Without a further ';', cut is npos and substr takes the rest.
        m_luaEnv->setPath(std::string_view(symbols).substr(start, cut == std::string::npos ? cut : cut - start), true);
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
}

void Lua::InstallLoader() {
    // Scripts come from the asset archives only: no files from the working folder, no native modules.
    LuaTable package(m_luaEnv->globals().get<LuaTable>("package"));
    package.set("path", "");
    package.set("cpath", "");
    // Loader rewrites name in place, so it must run before ChunkName: "ui.Main" becomes "ui/Main"
    // and the chunk is "@ui/Main.lua". An empty result tells require that this searcher found
    // nothing.
    m_luaEnv->addSearcher([this](std::string& name) -> std::optional<kelp::lua::Module> {
        std::optional<std::string> source = Loader(name);
        if (!source) return std::nullopt;
        return kelp::lua::Module{std::move(*source), ChunkName(name)};
    });
}

void Lua::BuildEnvironment() {
    m_table = m_luaEnv->newTable();
    LuaTable meta = m_luaEnv->newTable();
    // Names missing from the environment are looked up in the globals, while assignments by the
    // entry chunk stay in m_table.
    meta.set("__index", m_luaEnv->globals());
    m_table.setMetatable(meta);
    m_table.set("self", static_cast<kelp::Object*>(this));
}

void Lua::RunMain() {
    try {
        m_luaEnv->run("require('Main')", "Kelp", m_table);
    } catch (const LuaError& e) {
        // A failing Main is reported and creation goes on, so FetchCallbacks still runs and the
        // callbacks may be absent.
        ScriptCallback::Report(e);
    }
}

void Lua::FetchCallbacks() {
    // Looked up once, so a script that later assigns a new function to one of these names does not
    // change what is called. Absence is handled at the call: pause, destroy and OnEvent are
    // skipped, other frame events log an error, and required calls throw.
    auto fetch = [this](const char* name) { return m_table.get<Value>(name).function(); };
    m_start = fetch("Start");
    m_update = fetch("Update");
    m_lateUpdate = fetch("LateUpdate");
    m_fixedUpdate = fetch("FixedUpdate");
    m_pause = fetch("OnApplicationPause");
    m_destroy = fetch("Destroy");
    m_script = fetch("GetScript");
    m_onEvent = fetch("OnEvent");
    m_language = fetch("GetLanguage");
    m_sound = fetch("PlaySound");
}

std::string Lua::ChunkName(std::string_view name) { return "@" + std::string(name) + ".lua"; }

std::optional<std::string> Lua::Loader(std::string& fileName) {
    std::replace(fileName.begin(), fileName.end(), '.', '/');
    std::optional<std::string> source;
    // The callback writes to the local source by reference, so the load has to finish before this
    // call returns; the final false asks for that.
    Framework::OstraAsset::AssetExtensions::LoadLua(
        *Framework::OstraAsset::AssetManager::instance(), fileName,
        [&source](bool success, const kelp::Ref<Framework::OstraAsset::AsyncAsset>& handle) {
            if (!success) {
                // source stays empty here, so the caller sees the failure as a module that was not
                // found.
                kelp::Log::Error(handle->fullUrl() + " : " + handle->error());
                return;
            }
            std::span<const uint8_t> bytes = handle->bytes();
            // Copied because the handle's bytes are read-only and decoding works in place. The
            // byte order mark can be recognised only after decoding, so that check comes last.
            std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (Framework::App::abLua())
                Framework::Util::SimpleDecrypt(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
            // Editors may save a UTF-8 byte order mark, which Lua does not read.
            if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
            source = std::move(text);
        },
        false);
    return source;
}

// --- calls for the shell ---

LuaTable Lua::Global() const { return m_luaEnv ? m_luaEnv->globals() : LuaTable(); }

LuaTable Lua::NewTable() const {
    // Unlike Global, which returns an empty table handle once the VM is gone, this throws.
    if (!m_luaEnv) throw LuaError("Lua VM is closed", {});
    return m_luaEnv->newTable();
}

void Lua::OnStopAndDestroy() { kelp::DestroyImmediate(quarl()); }

LuaTable Lua::GetScript(std::string_view path) {
    std::string dotted(path);
    // The reverse of Loader's replacement: "ui/Main" is passed to the script as "ui.Main".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return callRequired<Value>(m_script, "GetScript", dotted).table();
}

void Lua::OnEvent(const std::vector<Value>& args) {
    if (args.empty() || !m_onEvent.valid()) return;
    m_onEvent.call(kelp::lua::Spread{args});
}

std::optional<std::string> Lua::GetLanguage(int32_t languageId) {
    // An absent callback or a script error throws; only a result that is not a string gives none.
    Value text = callRequired<Value>(m_language, "GetLanguage", languageId);
    if (!text.isString()) return std::nullopt;
    return text.string();
}

void Lua::PlaySound(std::string_view name) {
    if (blank(name)) return;
    callRequired<void>(m_sound, "PlaySound", name);
}

// --- frame events ---

void Lua::Start() {
    // Stays false when Start is absent or fails.
    if (callLogged(m_start, "Start")) m_initFinish = true;
}

void Lua::Update() {
    double now = kelp::Time::realtimeSinceStartup();
    callLogged(m_update, "Update", static_cast<float>(now), static_cast<int32_t>(kelp::Time::frameCount()),
               kelp::Time::deltaTime(), kelp::Time::unscaledDeltaTime());
    // The script's Update may have destroyed this host, which empties m_luaEnv, so it is tested
    // again after the call. A collection step runs when more than a second has passed: after one
    // at 5.0, a frame at 6.0 does nothing and one at 6.1 steps.
    if (m_luaEnv && now - m_lastTickTime > 1.0) {
        m_luaEnv->collectStep();
        m_lastTickTime = now;
    }
}

void Lua::LateUpdate() { callLogged(m_lateUpdate, "LateUpdate"); }
void Lua::FixedUpdate() { callLogged(m_fixedUpdate, "FixedUpdate"); }

void Lua::OnApplicationPause(bool paused) {
    if (m_pause.valid()) callLogged(m_pause, "OnApplicationPause", paused);
}

void Lua::OnDestroy() {
    // Must precede CloseVm, which drops the callback along with the VM.
    if (m_destroy.valid()) callLogged(m_destroy, "Destroy");
    CloseVm();
}

void Lua::CloseVm() {
    // These handles refer to values inside the VM, so they are released while it still exists.
    for (LuaFunction* fn : {&m_start, &m_update, &m_lateUpdate, &m_fixedUpdate, &m_pause, &m_destroy, &m_script,
                            &m_onEvent, &m_language, &m_sound})
        fn->reset();
    m_table.reset();
    if (!m_luaEnv) return;
    // Freeing the VM now would remove the state from under the script still executing on it. The
    // move leaves m_luaEnv null, so the reset below then does nothing.
    if (ScriptCallback::IsRunning(m_luaEnv->L())) kelp::Runtime::instance().Destroy(new ClosingVm(std::move(m_luaEnv)));
    m_luaEnv.reset();
}
