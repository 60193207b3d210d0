/*
 * Turns window names into loaded, placed and sorted windows. ShowUI enters a pooled record in
 * m_data and loads the asset; OnLoadComplete then instantiates, places and shows it, while a
 * window already loaded is shown at once. Windows of type Window replace each other: m_uIData
 * describes the current one and m_windowStack the earlier ones, so hiding the current one brings
 * the last back. Window callbacks can show, hide or destroy other windows, which is why records
 * are checked again with IsLive and the load token. Create must have run first, since it fetches
 * the pools.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

#include "asset/AssetExtensions.h"
#include "asset/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/lua/LuaError.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayers.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UIRaycaster.h"
#include "pool/PoolManager.h"
#include "shell/Const.h"
#include "widgets/TextEx.h"

namespace Framework::UI {
namespace {

constexpr const char* kRefreshTask = "RefreshAllText";

// The format must contain "{0}"; without it the replace would throw std::out_of_range.
void logError(const char* format, const std::string& arg) {
    std::string line(format);
    line.replace(line.find("{0}"), 3, arg);
    kelp::Log::Error(line);
}

// Logs an error a window callback raised (with its Lua traceback when there is one).
void logException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const kelp::lua::LuaError& e) {
        kelp::Log::Error(e.message(), e.traceback());
    } catch (const std::exception& e) {
        kelp::Log::Error(e.what());
    }
}

// A rectangle stretched over its parent.
kelp::RectTransform* stretchedChild(const char* name, kelp::Transform* parent) {
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::CreateUI(name, parent);
    q->setLayer(static_cast<int>(::Layers::UI));
    kelp::RectTransform* rect = q->rectTransform();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});
    return rect;
}

} // namespace

const UIManager::Args UIManager::EMPTYOBJECTARRAY{};

// Run before a record goes back to the pool, so that it holds no window, asset or arguments while
// it waits. It also wipes m_name, the key IsLive looks up, so the record has to be out of m_data
// by then.
void UIManager::UIData::Clear() {
    m_name.clear();
    m_show = false;
    m_uIState = UIState::None;
    m_loadToken = 0;
    m_asyncAsset.reset();
    m_args = EMPTYOBJECTARRAY;
    m_uiBase.reset();
}

void UIManager::UIWindowData::Clear() {
    m_name.clear();
    m_data.reset();
    m_args = EMPTYOBJECTARRAY;
}

UIManager::UIManager() = default;
UIManager::~UIManager() = default;

// --- set-up ---

UIManager* UIManager::CreateDefaultRoot(float width, float height, kelp::Transform* parent) {
    kelp::Ref<kelp::Quarl> root = kelp::Quarl::CreateUI(Const::UI_ROOT, parent);
    root->setLayer(static_cast<int>(::Layers::UI));
    kelp::Ref<kelp::Quarl> cameraObject = kelp::Quarl::Create("UICamera", root->transform());
    cameraObject->setLayer(static_cast<int>(::Layers::UI));
    cameraObject->transform()->setLocalPosition({0, 0, -100});
    auto* camera = cameraObject->AddComponent<kelp::Camera>();
    camera->setOrthographic(true);
    // The orthographic size is half the visible height: a reference height of 720 gives 360, so
    // the camera spans 720 units.
    camera->setOrthographicSize(height / 2);
    camera->depth = 10;
    camera->clearFlags = kelp::CameraClearFlags::Depth;
    // A mask with the UI layer's bit alone, which is why the objects built here are put on that
    // layer.
    camera->cullingMask = 1u << static_cast<int>(::Layers::UI);

    auto* canvas = root->AddComponent<kelp::Canvas>();
    canvas->setRenderMode(kelp::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(camera);
    canvas->setPlaneDistance(100);
    auto* scaler = root->AddComponent<kelp::CanvasScaler>();
    scaler->uiScaleMode = kelp::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {width, height};
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<kelp::UIRaycaster>();

    kelp::Transform* rt = root->transform();
    kelp::RectTransform* temp = stretchedChild("Temp", rt);
    kelp::RectTransform* background = stretchedChild("Background", rt);
    kelp::RectTransform* defaultLayer = stretchedChild("Default", rt);
    kelp::RectTransform* popup = stretchedChild("Popup", rt);
    kelp::RectTransform* top = stretchedChild("Top", rt);

    kelp::Ref<kelp::Quarl> events = kelp::Quarl::Create("EventSystem", rt);
    events->AddComponent<kelp::EventSystem>();

    UIManager* manager;
    {
        // Holds the manager's awake back until its fields are set: Create copies the four
        // containers into m_uiParent, which would otherwise be filled with nulls. The scope has to
        // end before the root is renamed below.
        kelp::Runtime::DeferAwakeScope defer;
        manager = root->AddComponent<UIManager>();
        manager->SetRoot(camera, root->rectTransform(), temp);
        manager->SetContainers(background, defaultLayer, popup, top);
    }
    // The singleton's creation renames its object after the class; the root keeps its own name
    // so that object paths ("UIRoot/Default/Login") stay what authors see.
    root->setName(Const::UI_ROOT);
    return manager;
}

void UIManager::SetRoot(kelp::Camera* camera, kelp::RectTransform* root, kelp::RectTransform* temp) {
    m_uiCamera = kelp::Ref<kelp::Camera>(camera);
    m_uiRoot = kelp::Ref<kelp::RectTransform>(root);
    m_Temp = kelp::Ref<kelp::RectTransform>(temp);
}

void UIManager::SetContainers(kelp::RectTransform* background, kelp::RectTransform* defaultLayer,
                              kelp::RectTransform* popup, kelp::RectTransform* top) {
    SetContainer(UILayer::Background, background);
    SetContainer(UILayer::Default, defaultLayer);
    SetContainer(UILayer::Popup, popup);
    SetContainer(UILayer::Top, top);
}

void UIManager::SetContainer(UILayer layer, kelp::RectTransform* container) {
    kelp::Ref<kelp::RectTransform>* fields[] = {&m_background, &m_default, &m_popup, &m_top};
    // A negative layer becomes a huge index here, so the one test below turns away values on both
    // sides of the range.
    auto index = static_cast<size_t>(layer);
    if (index >= std::size(fields)) return;
    *fields[index] = kelp::Ref<kelp::RectTransform>(container);
    // The array holds plain pointers for lookup by layer, while the field above holds the
    // reference. Both have to change together.
    m_uiParent[index] = container;
}

kelp::RectTransform* UIManager::uiParent(UILayer layer) const {
    auto index = static_cast<size_t>(layer);
    // A container can be destroyed while the manager lives on, so callers have to expect null for
    // a valid layer too.
    if (index >= m_uiParent.size() || !kelp::isAlive(m_uiParent[index])) return nullptr;
    return m_uiParent[index];
}

void UIManager::Create() {
    CairnSingleton::Create();
    m_windowStack.clear();
    m_windowStack.reserve(8);
    m_data.clear();
    m_data.reserve(32);
    m_windowPool = Pool::PoolManager::instance()->Get<Pool::Pool<UIWindowData>>();
    m_pool = Pool::PoolManager::instance()->Get<Pool::Pool<UIData>>();
    // Rebuilt from the fields, so containers assigned before this call take effect.
    m_uiParent = {m_background.get(), m_default.get(), m_popup.get(), m_top.get()};
}

// --- queries ---

std::shared_ptr<UIManager::UIData> UIManager::GetUI(const std::string& name) const {
    auto it = m_data.find(name);
    return it == m_data.end() ? nullptr : it->second;
}

bool UIManager::IsShow(const std::string& name) const {
    std::shared_ptr<UIData> data = GetUI(name);
    // m_show records the request and uiState what the window last did, so a window still loading
    // is not shown yet. Inside this class the bare name UIState means the load state (None,
    // Loading, Complete); the window's own state needs the full name.
    return data && data->m_show && kelp::isAlive(data->m_uiBase) && data->m_uiBase->uiState() == Framework::UI::UIState::Show;
}

UIBase* UIManager::GetUIBase(const std::string& name) const {
    std::shared_ptr<UIData> data = GetUI(name);
    return data && kelp::isAlive(data->m_uiBase) ? data->m_uiBase.get() : nullptr;
}

bool UIManager::IsLive(const std::shared_ptr<UIData>& data) const {
    if (!data) return false;
    auto it = m_data.find(data->m_name);
    // Compares the record itself, not just the name: after a window is destroyed and shown again,
    // another record may stand under the same name. A recycled record can return under its old
    // name, though, so loads compare their token as well.
    return it != m_data.end() && it->second == data;
}

// --- show ---

void UIManager::ShowUI(const std::string& name, const Args& args) { ShowUI(name, false, nullptr, args); }
void UIManager::ShowUIImmediate(const std::string& name, const Args& args) { ShowUI(name, true, nullptr, args); }

void UIManager::ShowUI(const std::string& name, bool immediate, Action complete, const Args& args) {
    if (name.empty()) {
        logError("UI: {0} is null or empty!", name);
        return;
    }
    if (std::shared_ptr<UIData> data = GetUI(name)) {
        // A record already exists, so no second load starts. While it is still loading, only the
        // request and the arguments change, and the pending load will show the window with the
        // newest arguments.
        data->m_show = true;
        data->m_args = args;
        if (data->m_uIState == UIState::Complete) {
            ShowUI(data);
            if (complete) complete();
        }
        return;
    }
    std::shared_ptr<UIData> data = m_pool->Get();
    data->m_name = name;
    data->m_show = true;
    data->m_args = args;
    data->m_uIState = UIState::Loading;
    // Say "Login" loads with token 5, is destroyed and is shown again with token 6 on the same
    // pooled record: the late callback of the first load still carries 5 and is turned away.
    data->m_loadToken = ++m_lastLoadToken;
    // Entered before the load starts, because a synchronous load completes inside LoadUI and looks
    // the record up.
    m_data.emplace(name, data);
    // The handle keeps this callback and the record keeps the handle: the callback holds the
    // record weakly. A record recycled for another load carries another token.
    std::weak_ptr<UIData> weak = data;
    Load load{data->m_loadToken, std::move(complete)};
    // An immediate show hands the error of OnLoad or the first OnShow to its caller once the
    // asset manager's call has returned.
    struct Immediate {
        bool returned = false;
        std::exception_ptr error;
    };
    // Shared with the callback, which may run after this function has returned. While `returned`
    // is false an error is stored for the rethrow at the end; later there is no caller left to
    // receive it, so it is logged.
    auto pending = std::make_shared<Immediate>();
    auto onLoaded = [this, weak, immediate, load, pending](bool success, const kelp::Ref<OstraAsset::AsyncAsset>& handle) {
        if (immediate) {
            std::exception_ptr error = OnLoadComplete(weak.lock(), load, success, handle);
            if (error && pending->returned) logException(error);
            else pending->error = error;
            return;
        }
        // A normal show finishes at the end of the frame, even if the asset was ready at once. The
        // action captures the handle, so the asset reference lasts until then.
        WaitForEndOfFrame([this, weak, load, success, handle] {
            if (std::exception_ptr error = OnLoadComplete(weak.lock(), load, success, handle)) logException(error);
        });
    };
    kelp::Ref<OstraAsset::AsyncAsset> handle =
        OstraAsset::AssetExtensions::LoadUI(*OstraAsset::AssetManager::instance(), name, std::move(onLoaded), !immediate);
    // A synchronous load has run its completion (and maybe more) already: keep the handle only
    // on a record that still waits for it.
    if (IsLive(data) && data->m_loadToken == load.token && !data->m_asyncAsset) data->m_asyncAsset = std::move(handle);
    // Set only after LoadUI is back, since this flag decides whether the callback stores its error
    // or logs it.
    pending->returned = true;
    if (std::exception_ptr error = std::exchange(pending->error, nullptr)) std::rethrow_exception(error);
}

std::exception_ptr UIManager::OnLoadComplete(const std::shared_ptr<UIData>& requested, const Load& load, bool success,
                                             const kelp::Ref<OstraAsset::AsyncAsset>& handle) {
    // A record that has expired arrives as null, which IsLive rejects, so the later tests can use
    // it freely.
    if (!IsLive(requested) || requested->m_uIState != UIState::Loading || requested->m_loadToken != load.token) {
        // The record was dropped (or recycled) while loading: its hold on the template ends here.
        OstraAsset::AssetManager::instance()->UnloadAsset(handle.get(), true);
        return nullptr;
    }
    // In a synchronous load ShowUI has not received the handle yet, so it is stored here for
    // DestroyUI to release.
    if (!requested->m_asyncAsset) requested->m_asyncAsset = handle;
    if (!success) {
        logError("UI: {0} load fail!", handle->assetName());
        return nullptr;
    }
    kelp::Ref<kelp::Quarl> clone = handle->Instantiate();
    if (!kelp::isAlive(clone)) {
        logError("UI: {0} instantiate fail!", handle->assetName());
        return nullptr;
    }
    std::string cloneName = clone->name();
    // Removes each "(Clone)", seven characters long: "Login(Clone)" becomes "Login". The lookup
    // below needs the bare window name.
    for (size_t at; (at = cloneName.find("(Clone)")) != std::string::npos;) cloneName.erase(at, 7);
    clone->setName(cloneName);
    UIBase* window = clone->GetComponent<UIBase>();
    if (!window) {
        logError("UI: {0} 'UIBase' is not find!", cloneName);
        return nullptr;
    }
    // Looked up by the name of the loaded root, not by the one requested. The two can be different
    // records, which is why the handle is stored again on this one below.
    std::shared_ptr<UIData> data = GetUI(cloneName);
    if (!data || data->m_uIState != UIState::Loading) {
        kelp::Log::Error("UI: " + cloneName + " has no loading record: ShowUI(\"" + requested->m_name + "\") loaded " +
                         handle->assetName() + ", whose root is named \"" + cloneName +
                         "\"; the root must bear the window's name, and names are case-sensitive");
        kelp::DestroyImmediate(clone.get());
        return nullptr;
    }
    PlaceWindow(*clone, *window);
    data->m_uiBase = kelp::Ref<UIBase>(window);
    // Marked complete before any window callback runs, so a ShowUI for the same window from within
    // OnLoad finds a finished record and does not take it for one still loading.
    data->m_uIState = UIState::Complete;
    if (!data->m_asyncAsset) data->m_asyncAsset = handle;
    // OnLoad, the first show and the completion callback run in this order, and the first error
    // skips the rest. It is returned, not thrown, because only the caller knows whether to rethrow
    // or log it.
    try {
        window->OnLoad();
        ShowUI(data);
        if (load.complete) load.complete();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void UIManager::PlaceWindow(kelp::Quarl& clone, UIBase& window) const {
    UILayer layer = window.uiLayer();
    // The unsigned cast catches negative values as well: -1 becomes 4294967295, which is above Top
    // (3).
    if (static_cast<uint32_t>(layer) > static_cast<uint32_t>(UILayer::Top)) {
        kelp::Log::Error("UI: " + clone.name() + " has layer " + std::to_string(static_cast<int32_t>(layer)) +
                         ", which is no layer; it is placed as Default");
        layer = UILayer::Default;
    }
    kelp::RectTransform* parent = uiParent(layer);
    if (!parent) kelp::Log::Error("UI: " + clone.name() + " is shown before any UI root exists; it is placed at the scene root");
    kelp::Transform* t = clone.transform();
    t->SetParent(parent, false);
    // A template that named no layer is drawn with its canvas.
    kelp::AdoptCanvasLayer(clone);
    // Asked after the canvas layer was adopted, so the warnings concern the layers the window will
    // really have.
    for (const std::string& warning : kelp::UnseenLayerWarnings(clone)) kelp::Log::Warning("UI: " + warning);
    t->setLocalPosition({0, 0, 0});
    t->setLocalScale({1, 1, 1});
    t->setLocalRotation(kelp::Quaternion());
    if (kelp::RectTransform* rect = clone.rectTransform()) {
        // For a rectangle with stretched anchors this reaches one unit past the container on each
        // side.
        rect->setOffsetMin({-1, -1});
        rect->setOffsetMax({1, 1});
    }
}

void UIManager::ShowUI(std::shared_ptr<UIData> data) {
    if (!data) return;
    // A destroyed instance still tells its type.
    UIBase* window = data->m_uiBase.get();
    // Done before sorting, so the previous window is hidden before the new one gets its OnShow.
    // Dialogs skip this and leave the current window as it is.
    if (window && window->uiType() == UIType::Window) UpdateWindowStack(data);
    if (!kelp::isAlive(window)) return;
    Sort(data);
}

// Makes the window current. With A current, showing B hides A, pushes A's entry and leaves B
// current; showing B again only replaces B's entry, so the stack never gains a copy of the window
// on screen.
void UIManager::UpdateWindowStack(const std::shared_ptr<UIData>& data) {
    if (m_uIData) {
        std::shared_ptr<UIData> previous = m_uIData->m_data;
        // When the current window was destroyed its entry has lost the link to the record, and
        // only the name can tell whether the same window returns.
        bool same = previous ? previous == data : m_uIData->m_name == data->m_name;
        if (!same) {
            if (previous) {
                previous->m_show = false;
                HideUI(previous);
            }
            // The pushed entry keeps the name and saved arguments but not the record, which may be
            // destroyed and reused while the entry waits.
            m_uIData->m_data.reset();
            m_windowStack.push_back(std::move(m_uIData));
        } else {
            ReleaseWindowData(std::move(m_uIData));
        }
        m_uIData.reset();
    }
    m_uIData = NewWindowData(data->m_name, data);
}

void UIManager::Sort(const std::shared_ptr<UIData>& data) {
    UIBase* shown = data->m_uiBase.get();
    kelp::Transform* t = shown->transform();
    // Moved to the end first, so the loop reaches it last and gives it the highest order in its
    // container.
    t->SetAsLastSibling();
    int32_t base = static_cast<int32_t>(shown->uiLayer()) * Const::UI_START_SORTINGORDER;
    kelp::Transform* container = t->parent();
    std::vector<kelp::Ref<kelp::Transform>> children;
    // A copy of the child list: OnShow and OnUpdate may add, move or destroy siblings while the
    // loop runs.
    if (container) children = container->children();
    else children.emplace_back(t);
    int32_t p = 0;
    for (const kelp::Ref<kelp::Transform>& child : children) {
        UIBase* window = kelp::isAlive(child) ? child->GetComponent<UIBase>() : nullptr;
        if (!window) continue;
        // Each layer starts at its own base, and only the shown window and visible siblings take a
        // slot. On Default (1) with two other visible windows, the new one gets
        // UI_START_SORTINGORDER + 2 * UI_INTERVAL_SORTINGORDER.
        int32_t order = base + p * Const::UI_INTERVAL_SORTINGORDER;
        if (window == shown) {
            window->SetSortingOrder(order);
            ++p;
            // A hidden window gets OnShow; one already on screen gets OnUpdate with the new
            // arguments. The order is set before either, so the callback sees the final one.
            if (window->uiState() == Framework::UI::UIState::Hide) window->OnShow(data->m_args);
            else window->OnUpdate(data->m_args);
        } else if (window->uiState() == Framework::UI::UIState::Show) {
            window->SetSortingOrder(order);
            ++p;
        }
    }
}

// --- hide and destroy ---

void UIManager::HideUI(std::shared_ptr<UIData> data) {
    if (!data || !kelp::isAlive(data->m_uiBase)) return;
    UIBase* window = data->m_uiBase.get();
    // Keeps OnHide from running twice when several paths hide the same window. Setting m_show is
    // left to the callers.
    if (window->uiState() == Framework::UI::UIState::Hide) return;
    window->OnHide();
    if (window->destroyMode() == UIDestroyMode::Hide) DestroyUI(data);
}

// Takes the record by value, because the steps below drop the references held by m_data and
// m_uIData. The record is erased from m_data before Clear wipes the name it is found under, and
// goes to the pool last, when nothing here points to it.
void UIManager::DestroyUI(std::shared_ptr<UIData> data) {
    if (!data) return;
    if (kelp::Ref<UIBase> window = data->m_uiBase; kelp::isAlive(window)) {
        window->OnUnload();
        kelp::Destroy(window->quarl());
    }
    // A load still under way is released by its own callback, which finds the record gone.
    OstraAsset::AssetManager* assets = OstraAsset::AssetManager::instance();
    const auto& waiting = assets->asyncLoading();
    if (OstraAsset::AsyncAsset* handle = data->m_asyncAsset.get();
        handle && std::find(waiting.begin(), waiting.end(), handle) == waiting.end())
        assets->UnloadAsset(handle, true);
    if (IsLive(data)) m_data.erase(data->m_name);
    // The navigation entry stays with its name, so the window can still be recognised when it is
    // shown again.
    if (m_uIData && m_uIData->m_data == data) m_uIData->m_data.reset();
    data->Clear();
    m_pool->Release(data);
}

void UIManager::HideUI(const std::string& name) {
    if (name.empty()) {
        logError("UI: {0} is null or empty!", name);
        return;
    }
    std::shared_ptr<UIData> data = GetUI(name);
    if (!data) return;
    if (m_uIData && m_uIData->m_data == data) {
        // Released before the previous window is shown. With stack [A] and current B,
        // UpdateWindowStack then finds no current window, so it neither hides B early nor pushes
        // it back onto the stack.
        ReleaseCurrent();
        if (!m_windowStack.empty()) {
            std::shared_ptr<UIWindowData> previous = std::move(m_windowStack.back());
            m_windowStack.pop_back();
            std::string previousName = previous->m_name;
            Args args{WindowDataValue(previous)};
            ShowUI(previousName, false,
                   [this, data, previous] {
                       if (IsLive(data)) {
                           data->m_show = false;
                           HideUI(data);
                       }
                       ReleaseWindowData(previous);
                   },
                   args);
            return;
        }
    }
    // Reached by dialogs, by windows that are not current, and by the current window when the
    // stack is empty.
    data->m_show = false;
    HideUI(data);
}

void UIManager::HideAllUI(bool destroy) {
    std::vector<std::shared_ptr<UIData>> records;
    records.reserve(m_data.size());
    for (const auto& [name, data] : m_data) records.push_back(data);
    // Works on a copy of the records, since destroying one changes m_data. A callback may also
    // have destroyed a later one, so each is checked before use.
    for (const std::shared_ptr<UIData>& data : records) {
        if (!IsLive(data)) continue;
        UIBase* window = data->m_uiBase.get();
        bool loaded = kelp::isAlive(window);
        if (loaded && window->uiState() == Framework::UI::UIState::Show) window->OnHide();
        // Records without a living window are dropped even when destroy is false, which also ends
        // loads still under way. OnHide is called directly above, so a window whose destroy mode
        // is Hide survives unless destroy is true.
        if (destroy || !loaded) DestroyUI(data);
    }
    ReleaseCurrent();
    ClearWindowStack();
}

// With `all` false only the history is forgotten and the current window stays on screen; with true
// it is hidden too, and no earlier window comes back.
void UIManager::RemoveAllWindowStackData(bool all) {
    if (all && m_uIData && m_uIData->m_data) {
        std::shared_ptr<UIData> data = m_uIData->m_data;
        data->m_show = false;
        HideUI(data);
        ReleaseCurrent();
    }
    ClearWindowStack();
}

void UIManager::RemoveWindowStackData(const std::string& name) {
    // The stack's bottom is the front of the vector: the oldest entry is found first.
    auto it = std::find_if(m_windowStack.begin(), m_windowStack.end(),
                           [&name](const std::shared_ptr<UIWindowData>& w) { return w->m_name == name; });
    if (it == m_windowStack.end()) return;
    // Moved out before the erase, so the entry can still be cleared and returned to the pool. Only
    // one entry goes: from [A, B, A], removing A leaves [B, A].
    std::shared_ptr<UIWindowData> removed = std::move(*it);
    m_windowStack.erase(it);
    ReleaseWindowData(std::move(removed));
}

// The names are the windows to keep: every other record is hidden if showing and then destroyed,
// including those still loading. The whole stack is cleared as well, whichever names are given.
void UIManager::RemoveAllUI(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<UIData>> records;
    for (const auto& [name, data] : m_data)
        if (std::find(names.begin(), names.end(), name) == names.end()) records.push_back(data);
    for (const std::shared_ptr<UIData>& data : records) {
        if (!IsLive(data)) continue;
        UIBase* window = data->m_uiBase.get();
        if (kelp::isAlive(window) && window->uiState() == Framework::UI::UIState::Show) window->OnHide();
        DestroyUI(data);
    }
    ClearWindowStack();
}

// --- navigation records ---

std::shared_ptr<UIManager::UIWindowData> UIManager::NewWindowData(const std::string& name, std::shared_ptr<UIData> data) {
    std::shared_ptr<UIWindowData> record = m_windowPool->Get();
    record->m_name = name;
    record->m_data = std::move(data);
    return record;
}

void UIManager::ReleaseWindowData(std::shared_ptr<UIWindowData> record) {
    if (!record) return;
    // Cleared before it enters the pool, so NewWindowData can leave m_args alone and still start
    // with empty ones.
    record->Clear();
    m_windowPool->Release(std::move(record));
}

void UIManager::ReleaseCurrent() {
    ReleaseWindowData(std::move(m_uIData));
    m_uIData.reset();
}

void UIManager::ClearWindowStack() {
    while (!m_windowStack.empty()) {
        std::shared_ptr<UIWindowData> record = std::move(m_windowStack.back());
        m_windowStack.pop_back();
        ReleaseWindowData(std::move(record));
    }
}

// The saved arguments travel with the entry onto the stack, and HideUI builds the arguments for
// the returning window from that entry.
void UIManager::SetCurrentWindowInfo(const Args& args) {
    if (m_uIData) m_uIData->m_args = args;
}

void UIManager::SetWindowInfo(const std::string& name, const Args& args) {
    // Searches from the newest entry, the opposite of RemoveWindowStackData: in [A, B, A] the last
    // A gets the arguments. The current window is not on the stack and is not searched.
    for (auto it = m_windowStack.rbegin(); it != m_windowStack.rend(); ++it) {
        if ((*it)->m_name == name) {
            (*it)->m_args = args;
            return;
        }
    }
}

// --- frame tasks and input ---

void UIManager::SetEventSystemEnable(bool enabled) {
    // The last current system is remembered, so it can still be enabled again when current()
    // returns none.
    if (kelp::EventSystem* current = kelp::EventSystem::current()) m_eventSystem = kelp::Ref<kelp::EventSystem>(current);
    if (kelp::isAlive(m_eventSystem)) m_eventSystem->setEnabled(enabled);
}

// The task has no name, so any number of actions can wait at the same time.
void UIManager::WaitForEndOfFrame(Action action) { StartTask(EndOfFrameTask(std::move(action))); }

// The action is taken by value, because the coroutine goes on after the caller's own copy is gone.
kelp::Task UIManager::EndOfFrameTask(Action action) {
    co_await m_waitForEndOfFrame;
    action();
}

void UIManager::RefreshAllText(Action callback) {
    // A new call replaces a refresh still running, whose callback then does not run.
    StopTask(kRefreshTask);
    StartTask(RefreshTask(std::move(callback)), kRefreshTask);
}

kelp::Task UIManager::RefreshTask(Action callback) {
    // Gathered before the wait, so texts created during it are not included and texts destroyed
    // since are skipped below. Without a living root the list is empty, but the callback still
    // runs.
    std::vector<kelp::Ref<TextEx>> texts;
    if (kelp::isAlive(m_uiRoot))
        for (TextEx* text : m_uiRoot->GetComponentsInChildren<TextEx>(true)) texts.emplace_back(text);
    co_await kelp::WaitSeconds{0.2};
    for (size_t i = 0; i < texts.size(); ++i) {
        // One text's bad format is its own error; the others still refresh.
        if (kelp::isAlive(texts[i])) try {
                texts[i]->Show(std::nullopt);
            } catch (const std::exception& e) {
                kelp::Log::Error("UIManager: RefreshAllText: " + texts[i]->quarl()->name() + ": " + e.what());
            }
        // Spreads the work over frames by pausing after texts 0, 5, 10 and so on: twelve texts are
        // refreshed in groups of 1, 5, 5 and 1.
        if (i % 5 == 0) co_await m_waitForEndOfFrame;
    }
    if (callback) callback();
}

} // namespace Framework::UI
