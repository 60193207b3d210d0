// UIBase: a window. On top of its script binding it owns the window's canvas and raycaster, its
// layer, type, destroy mode, way of hiding and state, and turns the window manager's calls into
// the script's "OnLoad", "OnShow", "OnUpdate", "OnHide" and "OnUnload". Main thread only.
//
// A missing script function is an error (kelp::lua::LuaError) when it is called; for OnShow and
// OnHide the state and visibility have changed already. SetSortingOrder before OnLoad throws.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/Value.h"
#include "engine/scene/Quarl.h"
#include "ui/UIEnums.h"
#include "ui/UISortingOrder.h"
#include "ui/UIToLua.h"

namespace kelp {
class Canvas;
class UIRaycaster;
} // namespace kelp

namespace Framework::UI {

class UIBase : public UIToLua {
    KELP_OBJECT(UIBase, UIToLua)
public:
    using Args = std::vector<kelp::lua::Value>;

    UIBase();
    ~UIBase() override;

    virtual UILayer uiLayer() const { return m_uiLayer; }
    virtual UIType uiType() const { return m_uiType; }
    virtual UIDestroyMode destroyMode() const { return m_destroyMode; }
    UIShowOrHideMode showOrHideMode() const noexcept { return m_showOrHideMode; }
    UIState uiState() const noexcept { return m_uiState; }
    // The order set on the window's canvas (0 before OnLoad).
    int32_t sortingOrder() const;
    const kelp::lua::LuaTable& table() const noexcept { return m_table; }
    kelp::Canvas* canvas() const noexcept { return m_canvas.get(); }

    // Adds the canvas and raycaster, binds the script and calls its "OnLoad".
    virtual void OnLoad();
    virtual void OnShow(const Args& args);
    virtual void OnUpdate(const Args& args);
    virtual void OnHide();
    // Calls "OnUnload", then forgets the stored script functions (the table stays).
    virtual void OnUnload();

    void SetSortingOrder(int32_t sortingOrder);
    void OnSortingOrderChange(int32_t newOrder);
    // Registers a sorting-order component once.
    void AddSortingOrder(UISortingOrder* order);
    const std::vector<kelp::Ref<UISortingOrder>>& sorting() const noexcept { return m_sorting; }

    // The component of type T on this object, added when there is none.
    template <class T> T* AddComponent() {
        if (T* found = GetComponent<T>()) return found;
        return quarl()->template AddComponent<T>();
    }
    // [m_table, args...].
    Args GetArgs(const Args& args) const;

    // Template fields.
    UILayer m_uiLayer = UILayer::Default;
    UIType m_uiType = UIType::Window;
    UIDestroyMode m_destroyMode = UIDestroyMode::SceneChange;
    UIShowOrHideMode m_showOrHideMode = UIShowOrHideMode::Layer;
    UIState m_uiState = UIState::Hide;
    int32_t m_sortOrder = 0;

protected:
    // On creation the window activates its own object.
    void Awake() override;
    // A window that was never bound (placed straight into a scene) disables itself.
    void Start() override;

private:
    void Call(const kelp::lua::LuaFunction& fn, const char* name, const Args& args) const;
    void SetVisible(bool visible);
    void HideSubtree(kelp::Transform* t);

    kelp::Ref<kelp::Canvas> m_canvas;
    kelp::Ref<kelp::UIRaycaster> m_graphicRaycaster;
    kelp::lua::LuaTable m_table;
    kelp::lua::LuaFunction m_onShow;
    kelp::lua::LuaFunction m_onUpdate;
    kelp::lua::LuaFunction m_onHide;
    kelp::lua::LuaFunction m_onUnload;
    std::vector<kelp::Ref<UISortingOrder>> m_sorting;
    // The layers a window hidden by layer had under it, restored on show.
    std::vector<std::pair<kelp::Ref<kelp::Quarl>, int>> m_ownLayers;
};

} // namespace Framework::UI
