#include "sdk/EditorSDK.h"

void EditorSDK::OnWXLogin(LoginCallback callback) {
    m_loginCallback = std::move(callback);
    // A copy: the callback may replace itself while it runs.
    if (LoginCallback call = m_loginCallback) call(LoginCode::SUCCESSFUL, std::string());
}

void EditorSDK::OnAutoWXLogin(const std::string& msg, LoginCallback callback) {
    if (callback) callback(LoginCode::SUCCESSFUL, msg);
}

void EditorSDK::RewardVideoAdShow(const std::string& scenario, TextCallback callback) {
    SDKBase::RewardVideoAdShow(scenario, std::move(callback));
    RewardVideoAdShowFinished(AD_SUCCESS);
}

void EditorSDK::InterstitialAdShow(const std::string& scenario, TextCallback callback) {
    SDKBase::InterstitialAdShow(scenario, std::move(callback));
    InterstitialAdShowFinished(AD_SUCCESS);
}

void EditorSDK::BannerAdShow(const std::string& layout, TextCallback callback) {
    SDKBase::BannerAdShow(layout, std::move(callback));
    BannerAdShowFinished(AD_SUCCESS);
}

void EditorSDK::SplashAdShow(TextCallback callback) {
    SDKBase::SplashAdShow(std::move(callback));
    SplashAdShowFinished(AD_SUCCESS);
}

void EditorSDK::NativeAdShow(const std::string& layout, TextCallback callback) {
    SDKBase::NativeAdShow(layout, std::move(callback));
    NativeAdShowFinished(AD_SUCCESS);
}
