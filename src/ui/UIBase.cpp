#include "ui/UIBase.h"

#include <algorithm>
#include <stdexcept>

#include "engine/lua/LuaError.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/UIRaycaster.h"
#include "shell/Const.h"

namespace Framework::UI {

UIBase::UIBase() = default;
UIBase::~UIBase() = default;

void UIBase::Awake() { quarl()->SetActive(true); }

void UIBase::Start() {
    if (!m_table.hasValue()) setEnabled(false);
}

int32_t UIBase::sortingOrder() const { return kelp::isAlive(m_canvas) ? m_canvas->sortingOrder() : 0; }

void UIBase::OnLoad() {
    m_canvas = kelp::Ref<kelp::Canvas>(AddComponent<kelp::Canvas>());
    m_graphicRaycaster = kelp::Ref<kelp::UIRaycaster>(AddComponent<kelp::UIRaycaster>());
    m_table = GetScriptTable();
    auto lookUp = [this](const char* fn) { return m_table.get<kelp::lua::Value>(fn).function(); };
    // Kept in a local because it runs just once, here; the other four are stored for later calls.
    kelp::lua::LuaFunction onLoad = lookUp("OnLoad");
    m_onShow = lookUp("OnShow");
    m_onUpdate = lookUp("OnUpdate");
    m_onHide = lookUp("OnHide");
    m_onUnload = lookUp("OnUnload");
    Call(onLoad, "OnLoad", {});
}

void UIBase::OnShow(const Args& args) {
    m_uiState = UIState::Show;
    SetVisible(true);
    Call(m_onShow, "OnShow", args);
}

void UIBase::OnUpdate(const Args& args) { Call(m_onUpdate, "OnUpdate", args); }

void UIBase::OnHide() {
    m_uiState = UIState::Hide;
    SetVisible(false);
    Call(m_onHide, "OnHide", {});
}

void UIBase::OnUnload() {
    // Runs before the resets, because Call throws on an empty function.
    Call(m_onUnload, "OnUnload", {});
    m_onShow.reset();
    m_onUpdate.reset();
    m_onHide.reset();
    m_onUnload.reset();
}

void UIBase::SetVisible(bool visible) {
    if (m_showOrHideMode != UIShowOrHideMode::Layer) {
        quarl()->SetActive(visible);
        return;
    }
    if (visible) {
        for (const auto& [object, layer] : m_ownLayers)
            if (kelp::isAlive(object)) object->setLayer(layer);
        m_ownLayers.clear();
        quarl()->setLayer(static_cast<int>(::Layers::UI));
    } else {
        HideSubtree(transform());
    }
}

// Every object of the window moves to the hidden layer (drawing and hit tests look at each
// graphic's own layer); the layers they had come back on show.
void UIBase::HideSubtree(kelp::Transform* t) {
    kelp::Quarl* q = t->quarl();
    constexpr int hidden = static_cast<int>(::Layers::HIDE);
    if (q->layer() != hidden) {
        m_ownLayers.emplace_back(kelp::Ref<kelp::Quarl>(q), q->layer());
        q->setLayer(hidden);
    }
    for (const kelp::Ref<kelp::Transform>& child : t->children()) HideSubtree(child.get());
}

void UIBase::Call(const kelp::lua::LuaFunction& fn, const char* fnName, const Args& args) const {
    if (!fn.hasValue())
        throw kelp::lua::LuaError(std::string("attempt to call a nil value (method '") + fnName + "' of window '" +
                                      name() + "')",
                                  {});
    fn.call(kelp::lua::Spread{GetArgs(args)});
}

void UIBase::SetSortingOrder(int32_t sortingOrder) {
    if (!kelp::isAlive(m_canvas)) throw std::logic_error("UIBase: " + name() + " has no canvas before OnLoad");
    m_canvas->setOverrideSorting(true);
    // A template order above 0 wins: m_sortOrder 50 with an argument of 2000 gives 50, while 0 or
    // a negative value gives 2000.
    int32_t order = m_sortOrder > 0 ? m_sortOrder : sortingOrder;
    m_canvas->setSortingOrder(order);
    OnSortingOrderChange(order);
}

void UIBase::OnSortingOrderChange(int32_t newOrder) {
    // Goes from the back, so erasing a dead entry does not shift the ones still to visit.
    for (size_t i = m_sorting.size(); i-- > 0;) {
        if (!kelp::isAlive(m_sorting[i])) {
            m_sorting.erase(m_sorting.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m_sorting[i]->SetSortingOrder(newOrder);
    }
}

void UIBase::AddSortingOrder(UISortingOrder* order) {
    if (!order) return;
    if (std::any_of(m_sorting.begin(), m_sorting.end(), [order](const auto& s) { return s.get() == order; })) return;
    m_sorting.emplace_back(order);
}

// The table goes first so that the script function receives it as self: {5, 7} becomes {m_table,
// 5, 7}.
UIBase::Args UIBase::GetArgs(const Args& args) const {
    Args out;
    out.reserve(args.size() + 1);
    out.emplace_back(m_table);
    out.insert(out.end(), args.begin(), args.end());
    return out;
}

} // namespace Framework::UI
