package kelp.test;

import java.util.ArrayDeque;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The Java test host: every activity method the shell calls. Each call is recorded as
 * "Method(arg|arg)"; asynchronous requests are answered after a short delay from the host's own
 * answer thread, through the engine's SendMessage, as platform SDKs answer on a phone.
 * SetInfo("throw") throws; OnWXLogin("fail") answers an empty code. The latest MAX_CALLS calls are
 * kept, so long runs (benchmarks) stay bounded.
 */
public class HostActivity {
    static final String AD_SUCCESS = "{\"status\":true,\"adInfo\":\"{}\"}";
    static final long ANSWER_DELAY_MS = 10;
    static final int MAX_CALLS = 20000;

    private final ArrayDeque<String> calls = new ArrayDeque<>();

    private final ScheduledExecutorService answers = Executors.newSingleThreadScheduledExecutor(run -> {
        Thread thread = new Thread(run, "host-answers");
        thread.setDaemon(true);
        return thread;
    });

    public HostActivity() {
        // The first task pays for the executor's start-up, so the first answer keeps its delay.
        answers.execute(() -> {});
    }

    /** The calls recorded since the last take, one a line. */
    public synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    private synchronized void record(String method, String... args) {
        if (calls.size() == MAX_CALLS) calls.removeFirst();
        calls.addLast(method + "(" + String.join("|", args) + ")");
    }

    private void answer(String method, String text) {
        answers.schedule(() -> TestPlayer.SendMessage("SDKManager", method, text), ANSWER_DELAY_MS, TimeUnit.MILLISECONDS);
    }

    public void DelayOnCreate() {
        record("DelayOnCreate");
        Thread own = new Thread(() -> {
            TestPlayer.SendMessage("SDKManager", "SetDeviceUniqueIdentifier", "host-device-0001");
            TestPlayer.SendMessage("SDKManager", "AgreePrivacy", "agreed");
        }, "host-start");
        own.setDaemon(true);
        own.start();
    }

    public void RequestPermission(String permission) { record("RequestPermission", permission); }

    public void SetInfo(String info) {
        record("SetInfo", info);
        if (info.equals("throw")) throw new IllegalStateException("SetInfo refused: " + info);
    }

    public void MobOnEventObj(String eventKey) { record("MobOnEventObj", eventKey); }

    public void Login(String msg) {
        record("Login", msg);
        answer("LoginComplete", "logged in: " + msg);
    }

    public void LoginSuccess(String msg) { record("LoginSuccess", msg); }

    public void LoginOut(String msg) { record("LoginOut", msg); }

    public void OnWXLogin(String msg) {
        record("OnWXLogin", msg);
        answer("WXLoginBack", msg.equals("fail") ? "" : "071wxCodeFromHost" + msg);
    }

    public void OnLoginSuccess(String json) { record("OnLoginSuccess", json); }

    public void RewardVideoAdShow(String scenario) {
        record("RewardVideoAdShow", scenario);
        answer("RewardVideoAdShowFinished", AD_SUCCESS);
    }

    public void InterstitialAdShow(String scenario) {
        record("InterstitialAdShow", scenario);
        answer("InterstitialAdShowFinished", AD_SUCCESS);
    }

    public void BannerAdShow(String layout) {
        record("BannerAdShow", layout);
        answer("BannerAdShowFinished", AD_SUCCESS);
    }

    public void BannerAdHide() { record("BannerAdHide"); }

    public void SplashAdShow() {
        record("SplashAdShow");
        answer("SplashAdShowFinished", AD_SUCCESS);
    }

    public void NativeAdShow() {
        record("NativeAdShow");
        answer("NativeAdShowFinished", AD_SUCCESS);
    }

    public void onTouchTenjinEvent(String msg) { record("onTouchTenjinEvent", msg); }

    public void InstallAPK(String filePath) { record("InstallAPK", filePath); }

    public void RequestAPKInfo(String json) { record("RequestAPKInfo", json); }

    public void GetDeviceInfo() {
        record("GetDeviceInfo");
        answer("DeviceInfo", "{\"model\":\"Kelp test host\"}");
    }

    public void openPersonalPrivacySettingWindow() { record("openPersonalPrivacySettingWindow"); }

    public void WeChatShareUrl(String json) { record("WeChatShareUrl", json); }

    public void WeChatShareImage(String json) { record("WeChatShareImage", json); }

    public void UpdateGameAndFailToWebInTapTap() { record("UpdateGameAndFailToWebInTapTap"); }

    public void WXPay(String json) {
        record("WXPay", json);
        answer("WXPayFinished", "{\"errCode\":0}");
    }
}
