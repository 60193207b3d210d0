#include "sdk/SDKBase.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "shell/App.h"

void SDKBase::Answer(TextCallback& slot, const std::string& msg) {
    TextCallback callback = std::move(slot);
    slot = nullptr;
    if (callback) callback(msg);
}

void SDKBase::Notify(const TextCallback& slot, const std::string& msg) {
    // A copy: the callback may replace itself while it runs.
    TextCallback callback = slot;
    if (callback) callback(msg);
}

std::string SDKBase::MaskSecret(const std::string& secret) {
    std::u32string chars = kelp::DecodeUtf8(secret);
    return kelp::EncodeUtf8(std::u32string_view(chars).substr(0, 4)) + "…(" + std::to_string(chars.size()) + ")";
}

void SDKBase::SetDeviceUniqueIdentifier(const std::string& deviceUniqueIdentifier) {
    Framework::App::setDeviceUniqueIdentifier(deviceUniqueIdentifier);
}

void SDKBase::AgreePrivacy(const std::string& msg) {
    m_privacyState = msg;
    Notify(m_privacyCallBack, msg);
}

void SDKBase::PrivacyListen(TextCallback callback) {
    m_privacyCallBack = std::move(callback);
    if (!m_privacyState.empty()) Notify(m_privacyCallBack, "true");
}

void SDKBase::Login(const std::string& msg, TextCallback callback) { m_loginCallBack = std::move(callback); }
void SDKBase::LoginComplete(const std::string& msg) { Notify(m_loginCallBack, msg); }

void SDKBase::RewardVideoAdShow(const std::string& scenario, TextCallback callback) {
    m_rewardVideoAdCallBack = std::move(callback);
}
void SDKBase::RewardVideoAdShowFinished(const std::string& msg) { Answer(m_rewardVideoAdCallBack, msg); }
void SDKBase::InterstitialAdShow(const std::string& scenario, TextCallback callback) {
    m_interstitialAdCallBack = std::move(callback);
}
void SDKBase::InterstitialAdShowFinished(const std::string& msg) { Answer(m_interstitialAdCallBack, msg); }
void SDKBase::BannerAdShow(const std::string& layout, TextCallback callback) { m_bannerAdCallBack = std::move(callback); }
void SDKBase::BannerAdShowFinished(const std::string& msg) { Answer(m_bannerAdCallBack, msg); }
void SDKBase::SplashAdShow(TextCallback callback) { m_splashAdCallBack = std::move(callback); }
void SDKBase::SplashAdShowFinished(const std::string& msg) { Answer(m_splashAdCallBack, msg); }
void SDKBase::NativeAdShow(const std::string& layout, TextCallback callback) { m_nativeAdCallBack = std::move(callback); }
void SDKBase::NativeAdShowFinished(const std::string& msg) { Answer(m_nativeAdCallBack, msg); }

void SDKBase::SendTenjinEvent(const std::string& msg) { kelp::Log::Info("开始执行Tenjin事件: " + msg); }

void SDKBase::GetDeviceInfo(TextCallback callback) { m_deviceInfoCallBack = std::move(callback); }
void SDKBase::DeviceInfo(const std::string& msg) { Answer(m_deviceInfoCallBack, msg); }

void SDKBase::OpenMore() { kelp::Log::Info("打开更多！！"); }

void SDKBase::WXPay(const std::string& prepayid, const std::string& noncestr, const std::string& timestamp,
                    TextCallback callback) {
    kelp::Log::Info(MaskSecret(prepayid) + ", " + MaskSecret(noncestr) + ",  " + timestamp);
    m_payCallBack = std::move(callback);
}
void SDKBase::WXPayFinished(const std::string& msg) { Answer(m_payCallBack, msg); }
