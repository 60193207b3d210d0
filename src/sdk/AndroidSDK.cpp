#include "sdk/AndroidSDK.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/host/Application.h"
#include "engine/java/JavaVm.h"

namespace {

using Json = nlohmann::ordered_json;

// Unicode white space (the characters a blank login code may consist of).
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isBlank(const std::optional<std::string>& text) {
    if (!text) return true;
    for (char32_t c : kelp::DecodeUtf8(*text))
        if (!isWhiteSpace(c)) return false;
    return true;
}

// Compact JSON in key order; bad UTF-8 in a value becomes U+FFFD instead of failing the request.
std::string compact(const Json& object) { return object.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace

void AndroidSDK::Init() {
    if (!kelp::JavaVm::Running()) {
        kelp::Log::Error("AndroidSDK: no Java host is running; platform requests are not sent");
        return;
    }
    m_javaClass = kelp::JavaClass(kelp::JavaVm::PlayerClass());
    m_javaObject = m_javaClass.GetStatic(kelp::JavaVm::ACTIVITY_FIELD);
}

void AndroidSDK::DelayOnCreate() { Send("DelayOnCreate"); }
void AndroidSDK::RequestPermission(const std::string& permission) { Send("RequestPermission", permission); }
void AndroidSDK::SetInfo(const std::string& info) { Send("SetInfo", info); }
void AndroidSDK::OnEventObject(const std::string& eventkey, const std::string&) { Send("MobOnEventObj", eventkey); }

void AndroidSDK::Login(const std::string& msg, TextCallback callback) {
    SDKBase::Login(msg, std::move(callback));
    Send("Login", msg);
}
void AndroidSDK::LoginSuccess(const std::string& msg) { Send("LoginSuccess", msg); }
void AndroidSDK::LoginOut(const std::string& msg) { Send("LoginOut", msg); }

void AndroidSDK::OnWXLogin(LoginCallback callback) {
    m_loginCallback = std::move(callback);
    Send("OnWXLogin", std::string());
}

void AndroidSDK::OnAutoWXLogin(const std::string& msg, LoginCallback callback) {
    m_loginCallback = std::move(callback);
    Send("OnWXLogin", msg);
}

void AndroidSDK::OnWXLoginBack(const std::optional<std::string>& msg) {
    kelp::Log::Info("OnWXLoginBack: " + (msg ? MaskSecret(*msg) : std::string()));
    // A copy: the callback may replace itself while it runs.
    LoginCallback callback = m_loginCallback;
    if (!callback) return;
    if (isBlank(msg)) callback(LoginCode::FAILED, std::nullopt);
    else callback(LoginCode::SUCCESSFUL, msg);
}

void AndroidSDK::OnLoginSuccessed(const std::string& msg) {
    Send("OnLoginSuccess", compact(Json{{"provider", "wx"}, {"ID", msg}}));
}

void AndroidSDK::RewardVideoAdShow(const std::string& scenario, TextCallback callback) {
    SDKBase::RewardVideoAdShow(scenario, std::move(callback));
    Send("RewardVideoAdShow", scenario);
}

void AndroidSDK::InterstitialAdShow(const std::string& scenario, TextCallback callback) {
    SDKBase::InterstitialAdShow(scenario, std::move(callback));
    Send("InterstitialAdShow", scenario);
}

void AndroidSDK::BannerAdShow(const std::string& layout, TextCallback callback) {
    SDKBase::BannerAdShow(layout, std::move(callback));
    Send("BannerAdShow", layout);
}
void AndroidSDK::BannerAdHide() { Send("BannerAdHide"); }

void AndroidSDK::SplashAdShow(TextCallback callback) {
    SDKBase::SplashAdShow(std::move(callback));
    Send("SplashAdShow");
}

void AndroidSDK::NativeAdShow(const std::string& layout, TextCallback callback) {
    SDKBase::NativeAdShow(layout, std::move(callback));
    Send("NativeAdShow");
}

void AndroidSDK::SendTenjinEvent(const std::string& msg) {
    SDKBase::SendTenjinEvent(msg);
    Send("onTouchTenjinEvent", msg);
}

void AndroidSDK::InstallAPK(const std::string& filePath) { Send("InstallAPK", filePath); }

void AndroidSDK::RequestAPKInfo() {
    Send("RequestAPKInfo", compact(Json{{"identifier", kelp::Application::productName()}}));
}

void AndroidSDK::GetDeviceInfo(TextCallback callback) {
    SDKBase::GetDeviceInfo(std::move(callback));
    Send("GetDeviceInfo");
}

void AndroidSDK::openPersonalPrivacySettingWindow() { Send("openPersonalPrivacySettingWindow"); }

void AndroidSDK::WeChatShareUrl(int scene, const std::string& url, const std::string& title,
                                const std::string& description, const std::string& thumbPath) {
    Json share{{"scene", scene}, {"url", url}, {"title", title}, {"description", description}, {"thumb", thumbPath}};
    Send("WeChatShareUrl", compact(share));
}

void AndroidSDK::WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath) {
    Send("WeChatShareImage", compact(Json{{"scene", scene}, {"path", path}, {"thumb", thumbPath}}));
}

void AndroidSDK::UpdateGameAndFailToWebInTapTap() {
    kelp::Log::Info("UpdateGameAndFailToWebInTapTap");
    Send("UpdateGameAndFailToWebInTapTap");
}

void AndroidSDK::WXPay(const std::string& prepayid, const std::string& noncestr, const std::string& timestamp,
                       TextCallback callback) {
    SDKBase::WXPay(prepayid, noncestr, timestamp, std::move(callback));
    Send("WXPay", compact(Json{{"prepayid", prepayid}, {"noncestr", noncestr}, {"timestamp", timestamp}}));
}
