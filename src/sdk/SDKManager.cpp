/*
 * Creates the world's single manager, picks its platform implementation and routes named engine
 * messages to its receivers. InstanceSDK has to come first: adding the component leads to Awake
 * and so to Init, which fills m_sdk. The inline forwarders in the header use m_sdk without a null
 * test, so no request or answer may arrive before Init.
 */
#include "sdk/SDKManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/Application.h"
#include "engine/java/JavaVm.h"
#include "engine/scene/Quarl.h"
#include "sdk/AndroidSDK.h"
#include "sdk/EditorSDK.h"
#include "shell/App.h"

namespace {

// The world's manager, once InstanceSDK made it.
struct TheManager {
    kelp::Ref<SDKManager> manager;
};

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

SDKManager* SDKManager::instance() {
    auto* the = kelp::World::findState<TheManager>();
    return the && kelp::isAlive(the->manager) ? the->manager.get() : nullptr;
}

void SDKManager::InstanceSDK() {
    // A destroyed manager fails the liveness test in instance(), so a later call gets past this
    // line and makes a new one.
    if (instance()) return;
    kelp::Ref<kelp::Quarl> quarl = kelp::Quarl::Create("SDKManager");
    kelp::World::current().get<TheManager>().manager = kelp::Ref<SDKManager>(quarl->AddComponent<SDKManager>());
    quarl->setDontDestroyOnLoad(true);
}

void SDKManager::Init() {
    const std::string& forced = Framework::App::info()->sdk();
    if (!forced.empty() && forced != "android" && forced != "editor")
        kelp::Log::Error("SDKManager: unknown sdk \"" + forced + "\" (\"android\" or \"editor\"); choosing by the Java host");
    // A forced name wins over detection: "editor" gives EditorSDK even with a Java VM running. An
    // empty or unknown name leaves the choice to JavaVm::Running().
    bool android = forced == "android" || (forced != "editor" && kelp::JavaVm::Running());
    m_sdk = android ? kelp::Ref<SDKBase>(new AndroidSDK()) : kelp::Ref<SDKBase>(new EditorSDK());
    m_sdk->Init();
}

void SDKManager::Quit() { kelp::Application::Quit(); }

void SDKManager::QuitAPP(const std::string&) { kelp::Application::Quit(); }

bool SDKManager::ReceiveMessage(std::string_view method, const std::string& text) {
    // WXLoginBack takes an optional string, so its member pointer does not fit Receiver and it
    // cannot sit in the table.
    if (method == "WXLoginBack") {
        WXLoginBack(text);
        return true;
    }
    for (auto& [name, receiver] : kReceivers)
        if (name == method) {
            (this->*receiver)(text);
            return true;
        }
    // False tells the caller that the name matched no receiver.
    return false;
}
