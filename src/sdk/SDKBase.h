// SDKBase: the platform operation set. Holds one pending callback per request kind and does the
// shell-side half of every operation: a request stores its callback, an answer hands its text to
// it. Ad, device-information and pay answers clear their slot; login and privacy answers keep it.
// Implementations add the platform call. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"

class SDKBase : public kelp::Object {
    KELP_OBJECT(SDKBase, kelp::Object)
public:
    enum class LoginCode : int { SUCCESSFUL = 0, FAILED = 1 };

    using TextCallback = std::function<void(const std::string&)>;
    // A WeChat login answer: the code and its text (none on failure).
    using LoginCallback = std::function<void(LoginCode, const std::optional<std::string>&)>;

    // Callback slots and the privacy state, each readable and writable.
    const TextCallback& privacyCallBack() const { return m_privacyCallBack; }
    void setPrivacyCallBack(TextCallback v) { m_privacyCallBack = std::move(v); }
    const std::string& privacyState() const { return m_privacyState; }
    void setPrivacyState(std::string v) { m_privacyState = std::move(v); }
    const TextCallback& loginCallBack() const { return m_loginCallBack; }
    void setLoginCallBack(TextCallback v) { m_loginCallBack = std::move(v); }
    const TextCallback& splashAdCallBack() const { return m_splashAdCallBack; }
    void setSplashAdCallBack(TextCallback v) { m_splashAdCallBack = std::move(v); }
    const TextCallback& rewardVideoAdCallBack() const { return m_rewardVideoAdCallBack; }
    void setRewardVideoAdCallBack(TextCallback v) { m_rewardVideoAdCallBack = std::move(v); }
    const TextCallback& interstitialAdCallBack() const { return m_interstitialAdCallBack; }
    void setInterstitialAdCallBack(TextCallback v) { m_interstitialAdCallBack = std::move(v); }
    const TextCallback& bannerAdCallBack() const { return m_bannerAdCallBack; }
    void setBannerAdCallBack(TextCallback v) { m_bannerAdCallBack = std::move(v); }
    const TextCallback& nativeAdCallBack() const { return m_nativeAdCallBack; }
    void setNativeAdCallBack(TextCallback v) { m_nativeAdCallBack = std::move(v); }
    const TextCallback& deviceInfoCallBack() const { return m_deviceInfoCallBack; }
    void setDeviceInfoCallBack(TextCallback v) { m_deviceInfoCallBack = std::move(v); }
    const TextCallback& payCallBack() const { return m_payCallBack; }
    void setPayCallBack(TextCallback v) { m_payCallBack = std::move(v); }

    // Operations, in slot order.
    virtual void Init() {}
    // Stores the identifier as the application's device unique identifier.
    virtual void SetDeviceUniqueIdentifier(const std::string& deviceUniqueIdentifier);
    virtual void RequestPermission(const std::string& permission) {}
    virtual void SetInfo(const std::string& info) {}
    // Sets privacyState, then calls privacyCallBack with the message (the callback stays).
    virtual void AgreePrivacy(const std::string& msg);
    virtual void DelayOnCreate() {}
    virtual void OnEventObject(const std::string& eventkey, const std::string& eventValue) {}
    virtual void Login(const std::string& msg, TextCallback callback);
    // Calls loginCallBack with the message (the callback stays).
    virtual void LoginComplete(const std::string& msg);
    virtual void LoginSuccess(const std::string& msg) {}
    virtual void LoginOut(const std::string& msg) {}
    virtual void OnWXLogin(LoginCallback callback) {}
    virtual void OnAutoWXLogin(const std::string& msg, LoginCallback callback) {}
    virtual void OnWXLoginBack(const std::optional<std::string>& msg) {}
    virtual void OnLoginSuccessed(const std::string& msg) {}
    virtual void RewardVideoAdShow(const std::string& scenario, TextCallback callback);
    virtual void RewardVideoAdShowFinished(const std::string& msg);
    virtual void InterstitialAdShow(const std::string& scenario, TextCallback callback);
    virtual void InterstitialAdShowFinished(const std::string& msg);
    virtual void BannerAdShow(const std::string& layout, TextCallback callback);
    virtual void BannerAdShowFinished(const std::string& msg);
    virtual void BannerAdHide() {}
    virtual void SplashAdShow(TextCallback callback);
    virtual void SplashAdShowFinished(const std::string& msg);
    virtual void NativeAdShow(const std::string& layout, TextCallback callback);
    virtual void NativeAdShowFinished(const std::string& msg);
    // Logs "开始执行Tenjin事件: " and the message.
    virtual void SendTenjinEvent(const std::string& msg);
    virtual void InstallAPK(const std::string& filePath) {}
    virtual void RequestAPKInfo() {}
    virtual void GetDeviceInfo(TextCallback callback);
    virtual void DeviceInfo(const std::string& msg);
    virtual void openPersonalPrivacySettingWindow() {}
    virtual void WeChatShareUrl(int scene, const std::string& url, const std::string& title,
                                const std::string& description, const std::string& thumbPath) {}
    virtual void WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath) {}
    virtual void UpdateGameAndFailToWebInTapTap() {}
    // Logs "打开更多！！".
    virtual void OpenMore();
    // Logs the three values (the two ids masked) and stores the callback.
    virtual void WXPay(const std::string& prepayid, const std::string& noncestr, const std::string& timestamp,
                       TextCallback callback);
    virtual void WXPayFinished(const std::string& msg);

    // Stores the callback; once a consent message arrived, calls it at once with "true".
    void PrivacyListen(TextCallback callback);

    // A secret as its first 4 characters, "…" and its length in characters: "wx12…(28)".
    static std::string MaskSecret(const std::string& secret);

protected:
    SDKBase() = default;

    // Empties the slot, then calls what it held (a new request made by the callback keeps its slot).
    static void Answer(TextCallback& slot, const std::string& msg);
    // Calls the slot's callback and keeps it.
    static void Notify(const TextCallback& slot, const std::string& msg);

private:
    TextCallback m_privacyCallBack;
    std::string m_privacyState;
    TextCallback m_loginCallBack;
    TextCallback m_splashAdCallBack;
    TextCallback m_rewardVideoAdCallBack;
    TextCallback m_interstitialAdCallBack;
    TextCallback m_bannerAdCallBack;
    TextCallback m_nativeAdCallBack;
    TextCallback m_deviceInfoCallBack;
    TextCallback m_payCallBack;
};
