// Script binding of SDKManager: `SDKManager.instance` and every request and receiver. Callbacks
// are script functions (nil for none); answers that arrive from a frame's message delivery log
// a callback's error, answers given inside a script call raise it there.
#include "engine/lua/Binding.h"
#include "sdk/SDK_lua.h"
#include "sdk/SDKManager.h"
#include "sdk/SDKScriptCallback_lua.h"

namespace {

using SDKScriptCallback::Fn;
using M = SDKManager;

// Adapts requests whose only parameter is a callback, such as SplashAdShow and GetDeviceInfo. The
// member is a template argument, so each request gets its own function to bind. Nil from the
// script arrives as an empty callback.
template <void (M::*F)(M::TextCallback)>
void text0(M& m, Fn callback) { (m.*F)(SDKScriptCallback::Text(callback)); }
// Adapts requests that take one text and then a callback. For example, BannerAdShow("top", f) in a
// script arrives here with a = "top", f is wrapped by Text, and the manager passes both to the
// implementation in use.
template <void (M::*F)(const std::string&, M::TextCallback)>
void text1(M& m, const std::string& a, Fn callback) { (m.*F)(a, SDKScriptCallback::Text(callback)); }

// WeChat login answers carry a code and an optional text, so the function is wrapped by Login
// instead of Text. A script callback has to expect a missing text when the code is FAILED.
void onWXLogin(M& m, Fn callback) { m.OnWXLogin(SDKScriptCallback::Login(callback)); }
// Has the same shape as a text1 request, but its callback type is LoginCallback, which text1 does
// not accept.
void onAutoWXLogin(M& m, const std::string& msg, Fn callback) { m.OnAutoWXLogin(msg, SDKScriptCallback::Login(callback)); }
// Three texts precede the callback, so neither template fits. All three have the same type, so
// swapping two of them would still compile; keep the order equal to that of SDKManager::WXPay.
void wxPay(M& m, const std::string& prepayid, const std::string& noncestr, const std::string& timestamp, Fn callback) {
    m.WXPay(prepayid, noncestr, timestamp, SDKScriptCallback::Text(callback));
}
// Reads through the liveness test of SDKManager::instance(), so a script gets nil both before
// creation and after the manager has been destroyed.
SDKManager* instance() { return SDKManager::instance(); }

} // namespace

// Members without a callback bind directly, while those with one go through the adapters above,
// which turn the script function into a C++ callback. Receivers are bound too, so a script can
// give an answer itself: calling WXPayFinished(msg) runs the same member that an engine message of
// that name reaches. WXLoginBack differs slightly, as a script may pass nil, whereas
// ReceiveMessage always passes a text.
void ScriptBindings::BindSDKManager(kelp::lua::State& state) {
    // The sdk property hands out an SDKBase pointer, so that class has to be registered
    // beforehand. Init has no entry here: running it again would put a new implementation in
    // m_sdk, and callbacks waiting in the old one would not carry over. A method added to
    // SDKManager stays out of reach of scripts until it gets a line in this chain, with an adapter
    // if it takes a callback.
    kelp::lua::Class<SDKManager>(state, "SDKManager",
                                 "Platform services: requests go to the implementation in use, answers come back "
                                 "as engine messages to the object \"SDKManager\" and reach the callbacks.")
        .staticProperty<&instance>("instance", "The manager (nil before InstanceSDK).")
        .function<&SDKManager::InstanceSDK>("InstanceSDK", "Creates the manager once; later calls change nothing.")
        .readonly<&SDKManager::sdk>("sdk", "The implementation in use (AndroidSDK or EditorSDK).")
        .method<&text1<&M::Login>>("Login", "Login(msg, callback): account login; the callback stays for every answer.")
        .method<&M::LoginSuccess>("LoginSuccess", "Tells the host the login succeeded.")
        .method<&M::LoginOut>("LoginOut", "Tells the host the player logged out.")
        .method<&onWXLogin>("OnWXLogin", "OnWXLogin(callback(code, text)): WeChat login; the callback stays.")
        .method<&onAutoWXLogin>("OnAutoWXLogin", "OnAutoWXLogin(msg, callback(code, text)): automatic WeChat login.")
        .method<&text0<&M::PrivacyListen>>("PrivacyListen", "Listens for privacy consent (\"true\" at once once given).")
        .method<&M::DelayOnCreate>("DelayOnCreate", "Lets the host finish its delayed start-up.")
        .method<&M::RequestPermission>("RequestPermission", "Asks the host for a permission.")
        .method<&M::SetInfo>("SetInfo", "Hands the host a text of information.")
        .method<&M::OnEventObject>("OnEventObject", "OnEventObject(eventkey, eventValue): an analytics event.")
        .method<&text1<&M::RewardVideoAdShow>>("RewardVideoAdShow", "RewardVideoAdShow(scenario, callback): one answer.")
        .method<&text1<&M::InterstitialAdShow>>("InterstitialAdShow", "InterstitialAdShow(scenario, callback): one answer.")
        .method<&text1<&M::BannerAdShow>>("BannerAdShow", "BannerAdShow(layout, callback): one answer.")
        .method<&M::BannerAdHide>("BannerAdHide", "Hides the banner ad.")
        .method<&text0<&M::SplashAdShow>>("SplashAdShow", "SplashAdShow(callback): one answer.")
        .method<&text1<&M::NativeAdShow>>("NativeAdShow", "NativeAdShow(layout, callback): one answer.")
        .method<&M::SendTenjinEvent>("SendTenjinEvent", "Logs and sends an attribution event.")
        .method<&M::InstallAPK>("InstallAPK", "Installs a downloaded package.")
        .method<&text0<&M::GetDeviceInfo>>("GetDeviceInfo", "GetDeviceInfo(callback): one answer.")
        .method<&M::WeChatShareUrl>("WeChatShareUrl", "WeChatShareUrl(scene, url, title, description, thumbPath).")
        .method<&M::WeChatShareImage>("WeChatShareImage", "WeChatShareImage(scene, path, thumbPath).")
        .method<&M::UpdateGameAndFailToWebInTapTap>("UpdateGameAndFailToWebInTapTap", "Starts the store's update flow.")
        .method<&wxPay>("WXPay", "WXPay(prepayid, noncestr, timestamp, callback): one answer.")
        .method<&M::Quit>("Quit", "Quits the application (the Script API's quit).")
        .method<&M::SetDeviceUniqueIdentifier>("SetDeviceUniqueIdentifier", "Receiver: stores the device identifier.")
        .method<&M::AgreePrivacy>("AgreePrivacy", "Receiver: the consent message; the listener stays.")
        .method<&M::LoginComplete>("LoginComplete", "Receiver: the login answer; the callback stays.")
        .method<&M::WXLoginBack>("WXLoginBack", "Receiver: the WeChat login code (blank or nil: failed).")
        .method<&M::LoginSuccessed>("LoginSuccessed", "Receiver: reports the WeChat login to the host.")
        .method<&M::RewardVideoAdShowFinished>("RewardVideoAdShowFinished", "Receiver: answers and clears the slot.")
        .method<&M::InterstitialAdShowFinished>("InterstitialAdShowFinished", "Receiver: answers and clears the slot.")
        .method<&M::BannerAdShowFinished>("BannerAdShowFinished", "Receiver: answers and clears the slot.")
        .method<&M::SplashAdShowFinished>("SplashAdShowFinished", "Receiver: answers and clears the slot.")
        .method<&M::NativeAdShowFinished>("NativeAdShowFinished", "Receiver: answers and clears the slot.")
        .method<&M::DeviceInfo>("DeviceInfo", "Receiver: answers and clears the slot.")
        .method<&M::WXPayFinished>("WXPayFinished", "Receiver: answers and clears the slot.")
        .method<&M::QuitAPP>("QuitAPP", "Receiver: asks the engine to quit.");
}
