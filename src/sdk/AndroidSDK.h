// AndroidSDK: forwards every request to a Java method of the host activity (the player class's
// static "currentActivity") through the engine's Java bridge; the host answers with engine
// messages to "SDKManager". Without a Java VM it logs one error and sends nothing.
#pragma once

#include "engine/java/JavaObject.h"
#include "sdk/SDKBase.h"

class AndroidSDK : public SDKBase {
    KELP_OBJECT(AndroidSDK, SDKBase)
public:
    // True once Init found the host activity.
    bool connected() const noexcept { return m_javaObject.valid(); }

    void Init() override;
    void RequestPermission(const std::string& permission) override;
    void SetInfo(const std::string& info) override;
    void DelayOnCreate() override;
    void OnEventObject(const std::string& eventkey, const std::string& eventValue) override;
    void Login(const std::string& msg, TextCallback callback) override;
    void LoginSuccess(const std::string& msg) override;
    void LoginOut(const std::string& msg) override;
    void OnWXLogin(LoginCallback callback) override;
    void OnAutoWXLogin(const std::string& msg, LoginCallback callback) override;
    // Logs "OnWXLoginBack: " and the code (masked); calls the login callback with FAILED and no
    // text for a missing or blank code, else SUCCESSFUL and the code. The callback stays.
    void OnWXLoginBack(const std::optional<std::string>& msg) override;
    void OnLoginSuccessed(const std::string& msg) override;
    void RewardVideoAdShow(const std::string& scenario, TextCallback callback) override;
    void InterstitialAdShow(const std::string& scenario, TextCallback callback) override;
    void BannerAdShow(const std::string& layout, TextCallback callback) override;
    void BannerAdHide() override;
    void SplashAdShow(TextCallback callback) override;
    void NativeAdShow(const std::string& layout, TextCallback callback) override;
    void SendTenjinEvent(const std::string& msg) override;
    void InstallAPK(const std::string& filePath) override;
    void RequestAPKInfo() override;
    void GetDeviceInfo(TextCallback callback) override;
    void openPersonalPrivacySettingWindow() override;
    void WeChatShareUrl(int scene, const std::string& url, const std::string& title, const std::string& description,
                        const std::string& thumbPath) override;
    void WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath) override;
    void UpdateGameAndFailToWebInTapTap() override;
    void WXPay(const std::string& prepayid, const std::string& noncestr, const std::string& timestamp,
               TextCallback callback) override;

private:
    template <class... S>
    void Send(const char* method, const S&... args) const { m_javaObject.CallStrings(method, args...); }

    kelp::JavaClass m_javaClass;
    kelp::JavaObject m_javaObject;
    LoginCallback m_loginCallback;
};
