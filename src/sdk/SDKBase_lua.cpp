// Script binding of SDKBase (its callback slots, privacy state and LoginCode) and of the two
// implementations. Scripts reach the operations through SDKManager.
#include "engine/lua/Binding.h"
#include "sdk/AndroidSDK.h"
#include "sdk/EditorSDK.h"
#include "sdk/SDK_lua.h"
#include "sdk/SDKScriptCallback_lua.h"

namespace {

using SDKScriptCallback::Fn;
using Getter = const SDKBase::TextCallback& (SDKBase::*)() const;
using Setter = void (SDKBase::*)(SDKBase::TextCallback);

// Taking the getter as a template argument gives each slot its own plain function, whose address
// the property below can bind. A slot filled from C++ holds no script function, so FunctionOf
// returns an empty Fn and the script reads nil.
template <Getter G>
Fn get(SDKBase& sdk) { return SDKScriptCallback::FunctionOf((sdk.*G)()); }
// The counterpart of get. Assigning nil from a script makes Text return an empty callback, which
// empties the slot. Assigning a function f wraps it together with f itself, so reading the
// property afterwards gives f back.
template <Setter S>
void set(SDKBase& sdk, Fn fn) { (sdk.*S)(SDKScriptCallback::Text(fn)); }

// PrivacyListen takes a C++ callback, so the script function has to be converted before the call.
// Nil becomes an empty callback.
void privacyListen(SDKBase& sdk, Fn callback) { sdk.PrivacyListen(SDKScriptCallback::Text(callback)); }

} // namespace

// Callback properties go through get and set because their C++ type is a std::function.
// privacyState is plain text and binds its accessors directly.
void ScriptBindings::BindSDKBase(kelp::lua::State& state) {
    kelp::lua::Class<SDKBase>(state, "SDKBase", "The platform operation set: one pending callback per request kind.")
        .enumeration("LoginCode", {{"SUCCESSFUL", 0}, {"FAILED", 1}}, "The code a WeChat login callback receives.")
        .property<&get<&SDKBase::privacyCallBack>, &set<&SDKBase::setPrivacyCallBack>>(
            "privacyCallBack", "Listener of the privacy-consent answer (stays after use).")
        .property<&SDKBase::privacyState, &SDKBase::setPrivacyState>(
            "privacyState", "The last consent message received; empty until one arrives.")
        .property<&get<&SDKBase::loginCallBack>, &set<&SDKBase::setLoginCallBack>>(
            "loginCallBack", "Listener of the account login answer (stays after use).")
        .property<&get<&SDKBase::splashAdCallBack>, &set<&SDKBase::setSplashAdCallBack>>(
            "splashAdCallBack", "Pending listener of the splash ad (cleared by its answer).")
        .property<&get<&SDKBase::rewardVideoAdCallBack>, &set<&SDKBase::setRewardVideoAdCallBack>>(
            "rewardVideoAdCallBack", "Pending listener of the reward video ad (cleared by its answer).")
        .property<&get<&SDKBase::interstitialAdCallBack>, &set<&SDKBase::setInterstitialAdCallBack>>(
            "interstitialAdCallBack", "Pending listener of the interstitial ad (cleared by its answer).")
        .property<&get<&SDKBase::bannerAdCallBack>, &set<&SDKBase::setBannerAdCallBack>>(
            "bannerAdCallBack", "Pending listener of the banner ad (cleared by its answer).")
        .property<&get<&SDKBase::nativeAdCallBack>, &set<&SDKBase::setNativeAdCallBack>>(
            "nativeAdCallBack", "Pending listener of the native ad (cleared by its answer).")
        .property<&get<&SDKBase::deviceInfoCallBack>, &set<&SDKBase::setDeviceInfoCallBack>>(
            "deviceInfoCallBack", "Pending listener of the device information (cleared by its answer).")
        .property<&get<&SDKBase::payCallBack>, &set<&SDKBase::setPayCallBack>>(
            "payCallBack", "Pending listener of the WeChat pay (cleared by its answer).")
        .method<&privacyListen>("PrivacyListen",
                                "Stores the privacy listener; once consent arrived, calls it at once with \"true\".");
    // Both implementations derive from SDKBase, so they are registered after it. Neither adds
    // request methods here, because scripts send requests through SDKManager.
    kelp::lua::Class<EditorSDK>(state, "EditorSDK", "The development implementation: ads and WeChat login succeed at once.");
    // Scripts can only read connected; no setter is bound.
    kelp::lua::Class<AndroidSDK>(state, "AndroidSDK", "Forwards requests to the Java host activity.")
        .readonly<&AndroidSDK::connected>("connected", "True when the host activity was found.");
}
