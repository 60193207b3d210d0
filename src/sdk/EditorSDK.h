// EditorSDK: the development implementation for runs without a Java host. Ad and WeChat login
// requests succeed at once (before the request returns); everything else is SDKBase's.
#pragma once

#include "sdk/SDKBase.h"

class EditorSDK : public SDKBase {
    KELP_OBJECT(EditorSDK, SDKBase)
public:
    // The answer of every ad request.
    static constexpr const char* AD_SUCCESS = R"({"status":true,"adInfo":"{}"})";

    void OnWXLogin(LoginCallback callback) override;
    void OnAutoWXLogin(const std::string& msg, LoginCallback callback) override;
    void RewardVideoAdShow(const std::string& scenario, TextCallback callback) override;
    void InterstitialAdShow(const std::string& scenario, TextCallback callback) override;
    void BannerAdShow(const std::string& layout, TextCallback callback) override;
    void SplashAdShow(TextCallback callback) override;
    void NativeAdShow(const std::string& layout, TextCallback callback) override;

private:
    LoginCallback m_loginCallback;
};
