// UIManager: shows, hides, sorts and destroys the game's windows by name. Owns one record per
// window that is loading or loaded (with the template's handle), the record of the current
// full-screen window and the stack of the full-screen windows shown before it. Its component sits
// on the UI root object, which also carries the UI camera, the UI root, a spare container and the
// four layer containers. Main thread only.
//
// - HideAllUI and RemoveAllUI drop a record still Loading (or left Loading by a failure), so a
//   later show loads afresh. A failed load's handle is released at once; a load still under way
//   releases its handle when it completes and finds its record gone.
// - A destroyed window that was the current one leaves a current record with its name only (no
//   window record). The next Window shown pushes that name (nothing to hide), so going back
//   loads it again; showing the same name again replaces it.
// - A deferred load completion, or the completion of going back, whose record was dropped or
//   reused in the meantime does nothing but release its handle: each load carries a token that
//   its record must still bear.
// - A clone whose name matches no loading record (its template root is named otherwise) is
//   destroyed with an error line; a template's layer outside 0..3 is placed as Default with an
//   error line.
// - Script errors of window callbacks end the operation that called them; a deferred load
//   completion logs them with their traceback (the asset manager's tick goes on), an immediate
//   show raises them to its caller.
// - A window shown while its layer has no container (no UI root) goes to the scene root, with
//   an error line.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "asset/AsyncAsset.h"
#include "engine/lua/Value.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Task.h"
#include "pool/Pool.h"
#include "singleton/CairnSingleton.h"
#include "ui/UIBase.h"

namespace kelp {
class Camera;
class EventSystem;
class Quarl;
} // namespace kelp

namespace Framework::UI {

class UIManager : public Singleton::CairnSingleton<UIManager> {
    KELP_OBJECT(UIManager, Singleton::CairnSingleton<UIManager>)
public:
    using Args = UIBase::Args;
    using Action = std::function<void()>;

    // Load state of a window record.
    enum class UIState : int32_t { None = 0, Loading = 1, Complete = 2 };

    // One window record.
    class UIData {
    public:
        const std::string& name() const noexcept { return m_name; }
        void setName(std::string v) { m_name = std::move(v); }
        bool show() const noexcept { return m_show; }
        void setShow(bool v) noexcept { m_show = v; }
        const Args& args() const noexcept { return m_args; }
        void setArgs(Args v) { m_args = std::move(v); }
        UIBase* uiBase() const noexcept { return m_uiBase.get(); }
        void setUiBase(UIBase* v) { m_uiBase = kelp::Ref<UIBase>(v); }
        UIState uIState() const noexcept { return m_uIState; }
        void setUIState(UIState v) noexcept { m_uIState = v; }
        OstraAsset::AsyncAsset* asyncAsset() const noexcept { return m_asyncAsset.get(); }
        void setAsyncAsset(kelp::Ref<OstraAsset::AsyncAsset> v) { m_asyncAsset = std::move(v); }
        void Clear();

        std::string m_name;
        bool m_show = false;
        Args m_args;
        kelp::Ref<UIBase> m_uiBase;
        UIState m_uIState = UIState::None;
        kelp::Ref<OstraAsset::AsyncAsset> m_asyncAsset;
        // The load this record waits for (0: none).
        uint64_t m_loadToken = 0;
    };

    // One full-screen window of the navigation history.
    class UIWindowData {
    public:
        const std::string& name() const noexcept { return m_name; }
        void setName(std::string v) { m_name = std::move(v); }
        const std::shared_ptr<UIData>& data() const noexcept { return m_data; }
        void setData(std::shared_ptr<UIData> v) { m_data = std::move(v); }
        const Args& args() const noexcept { return m_args; }
        void setArgs(Args v) { m_args = std::move(v); }
        void Clear();

        std::string m_name;
        std::shared_ptr<UIData> m_data;
        Args m_args;
    };

    // The shared empty argument array.
    static const Args EMPTYOBJECTARRAY;

    UIManager();
    ~UIManager() override;

    // Builds the default UI root under `parent` (a root when none): an object "UIRoot" with a
    // camera-space canvas of `width` x `height` reference pixels, a UI camera (drawing layer 5
    // and leaving out layer 31), containers "Temp", "Background", "Default", "Popup", "Top"
    // stretched over the root, an event system, and the UIManager set on it.
    static UIManager* CreateDefaultRoot(float width = 1080, float height = 1920, kelp::Transform* parent = nullptr);

    kelp::Camera* uiCamera() const noexcept { return m_uiCamera.get(); }
    kelp::RectTransform* uiRoot() const noexcept { return m_uiRoot.get(); }
    kelp::RectTransform* Temp() const noexcept { return m_Temp.get(); }
    // The container of a layer (none when unset or out of range).
    kelp::RectTransform* uiParent(UILayer layer) const;
    // Set-up of the root object's fields (the template sets them by name).
    void SetRoot(kelp::Camera* camera, kelp::RectTransform* root, kelp::RectTransform* temp);
    void SetContainer(UILayer layer, kelp::RectTransform* container);
    void SetContainers(kelp::RectTransform* background, kelp::RectTransform* defaultLayer, kelp::RectTransform* popup,
                       kelp::RectTransform* top);

    void Create() override;

    std::shared_ptr<UIData> GetUI(const std::string& name) const;
    bool IsShow(const std::string& name) const;
    UIBase* GetUIBase(const std::string& name) const;

    void ShowUI(const std::string& name, const Args& args = EMPTYOBJECTARRAY);
    void ShowUIImmediate(const std::string& name, const Args& args = EMPTYOBJECTARRAY);
    void ShowUI(const std::string& name, bool immediate, Action complete, const Args& args);
    void HideUI(const std::string& name);
    void HideAllUI(bool destroy);
    void RemoveAllWindowStackData(bool all);
    void RemoveWindowStackData(const std::string& name);
    void RemoveAllUI(const std::vector<std::string>& names);
    void RefreshAllText(Action callback);
    void SetCurrentWindowInfo(const Args& args);
    void SetWindowInfo(const std::string& name, const Args& args);
    bool CanReturnLastWindow() const noexcept { return m_windowStack.size() > 1; }
    void SetEventSystemEnable(bool enabled);
    // A task that waits for the end of the current frame, then runs `action`.
    void WaitForEndOfFrame(Action action);

    // Steps on one record.
    void ShowUI(std::shared_ptr<UIData> data);
    void HideUI(std::shared_ptr<UIData> data);
    void DestroyUI(std::shared_ptr<UIData> data);

    // Inspection.
    const std::shared_ptr<UIWindowData>& currentWindow() const noexcept { return m_uIData; }
    const std::vector<std::shared_ptr<UIWindowData>>& windowStack() const noexcept { return m_windowStack; }
    size_t recordCount() const noexcept { return m_data.size(); }

    // A stack record as a script value (defined with the script binding; nil without a VM).
    static kelp::lua::Value WindowDataValue(const std::shared_ptr<UIWindowData>& record);

    // Root object fields.
    kelp::Ref<kelp::Camera> m_uiCamera;
    kelp::Ref<kelp::RectTransform> m_uiRoot;
    kelp::Ref<kelp::RectTransform> m_Temp;
    kelp::Ref<kelp::RectTransform> m_background;
    kelp::Ref<kelp::RectTransform> m_default;
    kelp::Ref<kelp::RectTransform> m_popup;
    kelp::Ref<kelp::RectTransform> m_top;

private:
    // One load request: its token and what runs once its window is shown.
    struct Load {
        uint64_t token = 0;
        Action complete;
    };
    // The error a window callback raised, if any.
    std::exception_ptr OnLoadComplete(const std::shared_ptr<UIData>& requested, const Load& load, bool success,
                                      const kelp::Ref<OstraAsset::AsyncAsset>& handle);
    void PlaceWindow(kelp::Quarl& clone, UIBase& window) const;
    void Sort(const std::shared_ptr<UIData>& data);
    void UpdateWindowStack(const std::shared_ptr<UIData>& data);
    std::shared_ptr<UIWindowData> NewWindowData(const std::string& name, std::shared_ptr<UIData> data);
    void ReleaseWindowData(std::shared_ptr<UIWindowData> record);
    void ReleaseCurrent();
    void ClearWindowStack();
    bool IsLive(const std::shared_ptr<UIData>& data) const;
    kelp::Task EndOfFrameTask(Action action);
    kelp::Task RefreshTask(Action callback);

    std::array<kelp::RectTransform*, 4> m_uiParent{};
    std::vector<std::shared_ptr<UIWindowData>> m_windowStack;
    std::unordered_map<std::string, std::shared_ptr<UIData>> m_data;
    std::shared_ptr<Pool::Pool<UIWindowData>> m_windowPool;
    std::shared_ptr<Pool::Pool<UIData>> m_pool;
    std::shared_ptr<UIWindowData> m_uIData;
    uint64_t m_lastLoadToken = 0;
    kelp::EndOfFrame m_waitForEndOfFrame;
    kelp::Ref<kelp::EventSystem> m_eventSystem;
};

} // namespace Framework::UI
