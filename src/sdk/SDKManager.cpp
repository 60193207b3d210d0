#include "sdk/SDKManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/java/JavaVm.h"
#include "engine/scene/Quarl.h"
#include "scriptapi/LuaHelperApp.h"
#include "sdk/AndroidSDK.h"
#include "sdk/EditorSDK.h"
#include "shell/App.h"
#include "singleton/StaticSlots.h"

namespace {

using Receiver = void (SDKManager::*)(const std::string&);

// The receivers an engine message may name.
const std::pair<std::string_view, Receiver> kReceivers[] = {
    {"SetDeviceUniqueIdentifier", &SDKManager::SetDeviceUniqueIdentifier},
    {"AgreePrivacy", &SDKManager::AgreePrivacy},
    {"LoginComplete", &SDKManager::LoginComplete},
    {"LoginSuccessed", &SDKManager::LoginSuccessed},
    {"RewardVideoAdShowFinished", &SDKManager::RewardVideoAdShowFinished},
    {"InterstitialAdShowFinished", &SDKManager::InterstitialAdShowFinished},
    {"BannerAdShowFinished", &SDKManager::BannerAdShowFinished},
    {"SplashAdShowFinished", &SDKManager::SplashAdShowFinished},
    {"NativeAdShowFinished", &SDKManager::NativeAdShowFinished},
    {"DeviceInfo", &SDKManager::DeviceInfo},
    {"WXPayFinished", &SDKManager::WXPayFinished},
    {"QuitAPP", &SDKManager::QuitAPP},
};

} // namespace

SDKManager* SDKManager::instance() { return kelp::isAlive(m_instance) ? m_instance.get() : nullptr; }

void SDKManager::SetInstance(SDKManager* manager) {
    if (!g_registered) {
        g_registered = true;
        Framework::Singleton::StaticSlots::Register([] {
            m_instance.reset();
            g_registered = false;
        });
    }
    m_instance = kelp::Ref<SDKManager>(manager);
}

void SDKManager::InstanceSDK() {
    if (instance()) return;
    kelp::Ref<kelp::Quarl> quarl = kelp::Quarl::Create("SDKManager");
    SetInstance(quarl->AddComponent<SDKManager>());
    quarl->setDontDestroyOnLoad(true);
}

void SDKManager::Init() {
    const std::string& forced = Framework::App::info()->sdk();
    if (!forced.empty() && forced != "android" && forced != "editor")
        kelp::Log::Error("SDKManager: unknown sdk \"" + forced + "\" (\"android\" or \"editor\"); choosing by the Java host");
    bool android = forced == "android" || (forced != "editor" && kelp::JavaVm::Running());
    m_sdk = android ? kelp::Ref<SDKBase>(new AndroidSDK()) : kelp::Ref<SDKBase>(new EditorSDK());
    m_sdk->Init();
}

void SDKManager::Quit() { LuaHelperApp::Quit(); }

void SDKManager::QuitAPP(const std::string&) { kelp::Application::Quit(); }

bool SDKManager::ReceiveMessage(std::string_view method, const std::string& text) {
    if (method == "WXLoginBack") {
        WXLoginBack(text);
        return true;
    }
    for (auto& [name, receiver] : kReceivers)
        if (name == method) {
            (this->*receiver)(text);
            return true;
        }
    return false;
}
