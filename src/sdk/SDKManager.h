// SDKManager: the component scripts call for platform services and the Java host answers,
// through engine messages to its object "SDKManager". Owns the SDKBase implementation in use
// (AndroidSDK with a Java host, else EditorSDK; the AppInfo key "sdk" may force either) and
// forwards every call to it. One per world. Main thread only.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MessageQueue.h"
#include "sdk/SDKBase.h"

class SDKManager : public kelp::Behaviour, public kelp::MessageReceiver {
    KELP_OBJECT(SDKManager, kelp::Behaviour)
public:
    using TextCallback = SDKBase::TextCallback;
    using LoginCallback = SDKBase::LoginCallback;

    // The manager made by InstanceSDK, or none.
    static SDKManager* instance();
    // Creates the manager on its own object "SDKManager", kept across scene changes; once per world.
    static void InstanceSDK();

    SDKBase* sdk() const noexcept { return m_sdk.get(); }

    // Creates the implementation and starts it (run on the component's creation).
    void Init();
    void Awake() override { Init(); }

    // Requests.
    void Login(const std::string& msg, TextCallback callback) { m_sdk->Login(msg, std::move(callback)); }
    void LoginSuccess(const std::string& msg) { m_sdk->LoginSuccess(msg); }
    void LoginOut(const std::string& msg) { m_sdk->LoginOut(msg); }
    void OnWXLogin(LoginCallback callback) { m_sdk->OnWXLogin(std::move(callback)); }
    void OnAutoWXLogin(const std::string& msg, LoginCallback callback) { m_sdk->OnAutoWXLogin(msg, std::move(callback)); }
    void PrivacyListen(TextCallback callback) { m_sdk->PrivacyListen(std::move(callback)); }
    void DelayOnCreate() { m_sdk->DelayOnCreate(); }
    void RequestPermission(const std::string& permission) { m_sdk->RequestPermission(permission); }
    void SetInfo(const std::string& info) { m_sdk->SetInfo(info); }
    void OnEventObject(const std::string& eventkey, const std::string& eventValue) { m_sdk->OnEventObject(eventkey, eventValue); }
    void RewardVideoAdShow(const std::string& scenario, TextCallback callback) { m_sdk->RewardVideoAdShow(scenario, std::move(callback)); }
    void InterstitialAdShow(const std::string& scenario, TextCallback callback) { m_sdk->InterstitialAdShow(scenario, std::move(callback)); }
    void BannerAdShow(const std::string& layout, TextCallback callback) { m_sdk->BannerAdShow(layout, std::move(callback)); }
    void BannerAdHide() { m_sdk->BannerAdHide(); }
    void SplashAdShow(TextCallback callback) { m_sdk->SplashAdShow(std::move(callback)); }
    void NativeAdShow(const std::string& layout, TextCallback callback) { m_sdk->NativeAdShow(layout, std::move(callback)); }
    void SendTenjinEvent(const std::string& msg) { m_sdk->SendTenjinEvent(msg); }
    void InstallAPK(const std::string& filePath) { m_sdk->InstallAPK(filePath); }
    void GetDeviceInfo(TextCallback callback) { m_sdk->GetDeviceInfo(std::move(callback)); }
    void WeChatShareUrl(int scene, const std::string& url, const std::string& title, const std::string& description,
                        const std::string& thumbPath) {
        m_sdk->WeChatShareUrl(scene, url, title, description, thumbPath);
    }
    void WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath) {
        m_sdk->WeChatShareImage(scene, path, thumbPath);
    }
    void UpdateGameAndFailToWebInTapTap() { m_sdk->UpdateGameAndFailToWebInTapTap(); }
    void WXPay(const std::string& prepayid, const std::string& noncestr, const std::string& timestamp, TextCallback callback) {
        m_sdk->WXPay(prepayid, noncestr, timestamp, std::move(callback));
    }
    // Quits the application, as the Script API does.
    void Quit();

    // Receivers: what the Java host sends (scripts may call them too).
    void SetDeviceUniqueIdentifier(const std::string& deviceUniqueIdentifier) { m_sdk->SetDeviceUniqueIdentifier(deviceUniqueIdentifier); }
    void AgreePrivacy(const std::string& msg) { m_sdk->AgreePrivacy(msg); }
    void LoginComplete(const std::string& msg) { m_sdk->LoginComplete(msg); }
    void WXLoginBack(const std::optional<std::string>& msg) { m_sdk->OnWXLoginBack(msg); }
    void LoginSuccessed(const std::string& msg) { m_sdk->OnLoginSuccessed(msg); }
    void RewardVideoAdShowFinished(const std::string& msg) { m_sdk->RewardVideoAdShowFinished(msg); }
    void InterstitialAdShowFinished(const std::string& msg) { m_sdk->InterstitialAdShowFinished(msg); }
    void BannerAdShowFinished(const std::string& msg) { m_sdk->BannerAdShowFinished(msg); }
    void SplashAdShowFinished(const std::string& msg) { m_sdk->SplashAdShowFinished(msg); }
    void NativeAdShowFinished(const std::string& msg) { m_sdk->NativeAdShowFinished(msg); }
    void DeviceInfo(const std::string& msg) { m_sdk->DeviceInfo(msg); }
    void WXPayFinished(const std::string& msg) { m_sdk->WXPayFinished(msg); }
    // Asks the engine to quit; `msg` is not used.
    void QuitAPP(const std::string& msg);

    // Engine messages reach the receivers above, and nothing else.
    bool ReceiveMessage(std::string_view method, const std::string& text) override;

private:
    kelp::Ref<SDKBase> m_sdk;
};
