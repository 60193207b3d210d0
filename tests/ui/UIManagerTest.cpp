// The window manager over real templates and scripts: loading, the navigation stack, dialogs,
// sorting orders, destroy modes, the stack and removal operations, and failures.
#include "WindowFixture.h"

#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"

using Framework::UI::UIBase;
using Framework::UI::UIState;
using kelp::lua::Value;

namespace {

// A test first adds the extra templates and scripts it needs, then calls start, then drives the
// manager and compares the script calls collected by drain. Window names of one letter keep the
// expected logs and stack strings short.
class UIManagerTest : public WindowFixture {
protected:
    // Windows A, B, C (Window), D (Dialog, Popup) and H (destroyed on hide).
    void SetUp() override {
        WindowFixture::SetUp();
        for (const char* n : {"A", "B", "C"}) window({.name = n});
        window({.name = "D", .layer = "Popup", .type = "Dialog"});
        window({.name = "H", .destroyMode = "Hide"});
    }
    // This is a show carried through to the end of its load. Tests about the time in between call
    // ShowUI directly and settle later.
    void show(const std::string& name, UIManager::Args args = {}) {
        manager->ShowUI(name, args);
        settle(name);
    }
    // The names run from the oldest record to the newest, so "AB" means that B is the one to go
    // back to. The current window is not part of the stack.
    std::string stackNames() {
        std::string s;
        for (const auto& w : manager->windowStack()) s += w->name();
        return s;
    }
};

TEST_F(UIManagerTest, NewWindowLoadsAtTheEndOfAFrameAndIsPlacedInItsLayer) {
    start();
    manager->ShowUI("A", {Value(1), Value("x")});
    EXPECT_EQ(manager->GetUI("A")->uIState(), UIManager::UIState::Loading);
    // No script function runs while the window is loading, so the log must still be empty.
    EXPECT_EQ(drain(), "");
    settle("A");
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow(1,x)");
    UIBase* a = manager->GetUIBase("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->quarl()->name(), "A");
    EXPECT_EQ(a->transform()->parent(), manager->uiParent(Framework::UI::UILayer::Default));
    auto* rect = a->quarl()->rectTransform();
    EXPECT_EQ(rect->offsetMin(), (kelp::Vector2{-1, -1}));
    EXPECT_EQ(rect->offsetMax(), (kelp::Vector2{1, 1}));
    EXPECT_TRUE(a->canvas()->overrideSorting());
    // The first window of the Default layer gets the layer's first order; the next would get 2200.
    EXPECT_EQ(a->sortingOrder(), 2000);
    EXPECT_TRUE(manager->IsShow("A"));
    EXPECT_EQ(manager->currentWindow()->name(), "A");
    // The message is built only when the check fails, so errors()[0] is not read from an empty
    // list.
    EXPECT_TRUE(errors().empty()) << errors()[0].text;
}

TEST_F(UIManagerTest, ImmediateShowLoadsBindsAndShowsBeforeReturning) {
    start();
    bool completed = false;
    // With true as the second argument nothing has to settle: the script calls and the callback
    // are done when ShowUI returns, which the checks right below depend on.
    manager->ShowUI("A", true, [&] { completed = true; }, {Value(7)});
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow(7)");
    EXPECT_TRUE(completed);
    EXPECT_TRUE(manager->GetUI("A")->asyncAsset());
}

TEST_F(UIManagerTest, ShowingAWindowStacksTheCurrentOneAndClosingItGoesBack) {
    start();
    show("A");
    show("B");
    // The old window is hidden only after the new one has loaded and just before it is shown, so
    // there is no gap on screen during the load.
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow() B:OnLoad A:OnHide B:OnShow()");
    EXPECT_EQ(stackNames(), "A");
    EXPECT_FALSE(manager->CanReturnLastWindow()) << "one stacked record is not enough";
    EXPECT_FALSE(manager->IsShow("A"));
    show("C");
    EXPECT_TRUE(manager->CanReturnLastWindow());
    drain();

    // B is on the stack at this point, not current, so the arguments are stored with its stacked
    // record.
    manager->SetWindowInfo("B", {Value("kept")});
    // Closing C shows B first and hides C second. B leaves the stack and becomes current, so only
    // A remains stacked.
    manager->HideUI("C");
    EXPECT_EQ(drain(), "B:OnShow(record:B) C:OnHide");
    EXPECT_EQ(manager->currentWindow()->name(), "B");
    EXPECT_EQ(stackNames(), "A");
    // The popped record handed to OnShow carried the stored arguments; it is recycled afterwards.
    manager->HideUI("B");
    EXPECT_EQ(drain(), "A:OnShow(record:A) B:OnHide");
    EXPECT_EQ(stackNames(), "");
    // With nothing stacked there is no window to go back to: A is just hidden and the manager has
    // no current window.
    manager->HideUI("A");
    EXPECT_EQ(drain(), "A:OnHide");
    EXPECT_FALSE(manager->currentWindow());
}

TEST_F(UIManagerTest, StoredArgumentsReachThePreviousWindow) {
    // OnShow logs only when it receives a record. The first show of Home passes none, so the log
    // below begins with A; the entry with 42 can come only from going back.
    script("ui/Back", R"(
local M = {}
function M:OnLoad() end
function M:OnShow(r) if r then rec('back:' .. r.name .. ':' .. tostring(r.args[1])) end end
function M:OnUpdate() end
function M:OnHide() end
function M:OnUnload() end
return M
)");
    window({.name = "Home", .path = "ui/Back"});
    start();
    show("Home");
    // The arguments have to be stored while Home is still current; showing A then moves its
    // record, arguments included, onto the stack.
    manager->SetCurrentWindowInfo({Value(42)});
    show("A");
    manager->HideUI("A");
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow() back:Home:42 A:OnHide");
}

TEST_F(UIManagerTest, DialogsLeaveTheStackAlone) {
    start();
    show("A");
    show("D");
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow() D:OnLoad D:OnShow()");
    // A dialog neither becomes the current window nor hides it, so closing the dialog brings no
    // second OnShow for A.
    EXPECT_EQ(manager->currentWindow()->name(), "A");
    EXPECT_EQ(manager->GetUIBase("D")->sortingOrder(), 4000);
    manager->HideUI("D");
    EXPECT_EQ(drain(), "D:OnHide");
    EXPECT_TRUE(manager->IsShow("A"));
}

TEST_F(UIManagerTest, ShowingTheCurrentWindowAgainUpdatesIt) {
    start();
    show("A");
    manager->SetCurrentWindowInfo({Value("old")});
    auto before = manager->currentWindow();
    // A window that is already current gets OnUpdate instead of OnShow, and no record of it is
    // stacked.
    show("A", {Value(2)});
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow() A:OnUpdate(2)");
    EXPECT_EQ(stackNames(), "");
    EXPECT_TRUE(manager->currentWindow()->args().empty()) << "stored arguments are dropped";
    manager->HideUI("A");
    // Hiding keeps the instance loaded, so this show goes straight to OnShow without another
    // OnLoad.
    show("A", {Value(3)});
    EXPECT_EQ(drain(), "A:OnHide A:OnShow(3)");
}

TEST_F(UIManagerTest, TwoShowsWhileLoadingShowOnceWithTheLatestArguments) {
    start();
    int first = 0, second = 0;
    manager->ShowUI("A", false, [&] { ++first; }, {Value(1)});
    // The second request joins the load already under way. Its arguments replace the first ones,
    // but its callback is not called; only the callback that came with the first request runs.
    manager->ShowUI("A", false, [&] { ++second; }, {Value(2)});
    settle("A");
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow(2)");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(UIManagerTest, HideWhileLoadingStillShowsTheWindow) {
    start();
    manager->ShowUI("A");
    // Hiding during a load clears the record's show flag but does not stop the load. The window
    // still gets OnShow and its own state becomes Show, while IsShow, asked of the manager, says
    // no.
    manager->HideUI("A");
    EXPECT_FALSE(manager->GetUI("A")->show());
    settle("A");
    EXPECT_EQ(drain(), "A:OnLoad A:OnShow()");
    EXPECT_EQ(manager->GetUIBase("A")->uiState(), UIState::Show);
    EXPECT_FALSE(manager->IsShow("A"));
}

TEST_F(UIManagerTest, SortingOrdersFollowShownWindowsInSiblingOrder) {
    for (const char* n : {"P1", "P2", "P3", "P4"}) window({.name = n, .layer = "Popup", .type = "Dialog"});
    start();
    for (const char* n : {"P1", "P2", "P3"}) show(n);
    EXPECT_EQ(order("P1"), 4000);
    EXPECT_EQ(order("P2"), 4200);
    EXPECT_EQ(order("P3"), 4400);
    manager->HideUI("P2");
    EXPECT_EQ(order("P3"), 4400) << "hiding re-sorts nothing";
    // This show re-sorts the layer and counts only shown windows: P1 4000, P3 4200, P4 4400. P2 is
    // skipped and keeps 4200, the same number P3 now has.
    show("P4");
    EXPECT_EQ(order("P1"), 4000);
    EXPECT_EQ(order("P2"), 4200) << "the hidden one keeps its old order";
    EXPECT_EQ(order("P3"), 4200);
    EXPECT_EQ(order("P4"), 4400);
    // P1 becomes the last sibling, so the count starts with P3: 4000, then P4 4200, then P1 4400.
    show("P1");
    EXPECT_EQ(order("P3"), 4000);
    EXPECT_EQ(order("P4"), 4200);
    EXPECT_EQ(order("P1"), 4400) << "a re-shown window moves to the top of its layer";
}

TEST_F(UIManagerTest, TheEleventhWindowReachesTheNextLayersFirstOrder) {
    for (int i = 0; i < 11; ++i) window({.name = "W" + std::to_string(i), .type = "Dialog"});
    start();
    for (int i = 0; i < 11; ++i) show("W" + std::to_string(i));
    // Each window adds 200 to the layer's first order: 2000 + 9 * 200 = 3800 for the tenth, and
    // 2000 + 10 * 200 = 4000 for the eleventh, the number at which the Popup layer begins. Ten
    // shown windows therefore fit before the ranges meet.
    EXPECT_EQ(order("W0"), 2000);
    EXPECT_EQ(order("W9"), 3800);
    EXPECT_EQ(order("W10"), 4000);
}

TEST_F(UIManagerTest, AFixedSortOrderWinsAndReachesRegisteredComponents) {
    // The follower only notes the order it is told plus its offset, so the test can see what
    // reaches a registered component without any canvas or renderer.
    struct Follower : Framework::UI::UISortingOrder {
        void UpdateSorting() override {}
        void SetSortingOrder(int32_t order) override { last = order + m_offset; }
        int last = 0;
    };
    window({.name = "F", .type = "Dialog", .sortOrder = 2500});
    window({.name = "Z", .type = "Dialog", .sortOrder = -3});
    start();
    show("F");
    show("Z");
    UIBase* f = manager->GetUIBase("F");
    EXPECT_EQ(f->sortingOrder(), 2500);
    // F still takes up the first place of the count although it does not use 2000, so Z gets the
    // second place, 2200.
    EXPECT_EQ(order("Z"), 2200) << "zero or negative: the manager's order";

    auto* kept = f->quarl()->AddComponent<Follower>();
    kelp::Ref<kelp::Quarl> child = kelp::Quarl::CreateUI("child", f->transform());
    auto* dropped = child->AddComponent<Follower>();
    f->AddSortingOrder(kept);
    // Adding the same component twice must register it once: three calls leave two entries.
    f->AddSortingOrder(kept);
    f->AddSortingOrder(dropped);
    EXPECT_EQ(f->sorting().size(), 2u);
    // The component goes with its object while the window still lists it; the list is put in order
    // only at the next SetSortingOrder.
    kelp::DestroyImmediate(child.get());
    // The 100 is overridden by the fixed 2500 of the template, and the follower gets 2500 plus its
    // default offset of 1, not 101.
    f->SetSortingOrder(100);
    EXPECT_EQ(kept->last, 2501);
    EXPECT_EQ(f->sorting().size(), 1u) << "a destroyed component is dropped at the next change";
}

TEST_F(UIManagerTest, DestroyModeHideUnloadsOnEveryHide) {
    start();
    show("H");
    // This reference is taken before hiding, since afterwards the manager no longer knows the
    // window and could not be asked for its object.
    kelp::Ref<kelp::Quarl> object(manager->GetUIBase("H")->quarl());
    manager->HideUI("H");
    EXPECT_EQ(drain(), "H:OnLoad H:OnShow() H:OnHide H:OnUnload");
    // The record and the window are gone from the manager at once; the object itself lives until
    // the frame ends.
    EXPECT_FALSE(manager->GetUIBase("H"));
    EXPECT_FALSE(manager->GetUI("H"));
    frame();
    EXPECT_FALSE(kelp::isAlive(object)) << "destroyed at the end of the frame";
    show("H");
    EXPECT_EQ(drain(), "H:OnLoad H:OnShow()") << "a new instance with a new binding";
}

TEST_F(UIManagerTest, ClosingOverAWindowDestroyedOnHideReloadsItFirst) {
    start();
    show("H");
    // Showing A hides H, which unloads it, but its name stays on the stack. Going back must
    // therefore work from the name alone.
    show("A");
    EXPECT_FALSE(manager->GetUI("H"));
    drain();
    // The previous window has to load again first. A stays on screen meanwhile and gets its OnHide
    // only after H has been shown.
    manager->HideUI("A");
    EXPECT_TRUE(manager->GetUIBase("A")->uiState() == UIState::Show) << "stays until the previous one is shown";
    settle("H");
    EXPECT_EQ(drain(), "H:OnLoad H:OnShow(record:H) A:OnHide");
    EXPECT_EQ(manager->currentWindow()->name(), "H");
}

TEST_F(UIManagerTest, RemoveWindowStackDataRemovesTheOlderEntryOnly) {
    start();
    show("A");
    show("B");
    // A second record of A is stacked when C comes, because a window may be on the stack more than
    // once.
    show("A");
    show("C");
    EXPECT_EQ(stackNames(), "ABA");
    // From "ABA" the first A goes and the one nearest the top stays, so going back from C still
    // leads to A.
    manager->RemoveWindowStackData("A");
    EXPECT_EQ(stackNames(), "BA");
    // A name that is not on the stack is ignored.
    manager->RemoveWindowStackData("X");
    EXPECT_EQ(stackNames(), "BA");
    // With false only the stacked records go and the current window stays on screen; with true,
    // below, the current window is hidden and forgotten too.
    manager->RemoveAllWindowStackData(false);
    EXPECT_EQ(stackNames(), "");
    EXPECT_TRUE(manager->IsShow("C"));
    manager->RemoveAllWindowStackData(true);
    EXPECT_FALSE(manager->IsShow("C"));
    EXPECT_FALSE(manager->currentWindow());
}

TEST_F(UIManagerTest, RemoveAllUIKeepsTheNamedWindowsAndForgetsTheStack) {
    start();
    show("D");
    show("A");
    show("B");
    drain();
    manager->RemoveAllUI({"D", "A"});
    // A was already hidden when B was shown and D is left alone, so the log holds only B's own
    // hide and unload.
    EXPECT_EQ(drain(), "B:OnHide B:OnUnload");
    EXPECT_TRUE(manager->GetUIBase("D"));
    EXPECT_TRUE(manager->GetUIBase("A"));
    EXPECT_FALSE(manager->GetUI("B"));
    EXPECT_EQ(stackNames(), "");
    // The current record keeps only the destroyed window's name: the next window stacks that name.
    ASSERT_TRUE(manager->currentWindow());
    EXPECT_EQ(manager->currentWindow()->name(), "B");
    EXPECT_FALSE(manager->currentWindow()->data());
    show("C");
    EXPECT_EQ(stackNames(), "B");
    // Going back finds only the name B, so the window is loaded anew and C waits with its OnHide
    // until B is shown.
    manager->HideUI("C");
    settle("B");
    EXPECT_EQ(drain(), "C:OnLoad C:OnShow() B:OnLoad B:OnShow(record:B) C:OnHide");
}

TEST_F(UIManagerTest, HideAllUIHidesEveryWindowAndDropsLoadingOnes) {
    start();
    show("A");
    show("D");
    // There is no settle here on purpose: B has to be still loading when HideAllUI runs.
    manager->ShowUI("B");
    drain();
    manager->HideAllUI(false);
    std::string hidden = drain();
    // The order in which the two are hidden is not fixed, so both orders are accepted.
    EXPECT_TRUE(hidden == "A:OnHide D:OnHide" || hidden == "D:OnHide A:OnHide") << hidden;
    EXPECT_TRUE(manager->GetUIBase("A"));
    EXPECT_FALSE(manager->GetUI("B")) << "a loading record is dropped";
    EXPECT_FALSE(manager->currentWindow());
    // Some frames go by so that a load still under way would have had the time to finish and write
    // to the log.
    step(3);
    EXPECT_EQ(drain(), "") << "its load never completes";
    show("B");
    EXPECT_EQ(drain(), "B:OnLoad B:OnShow()") << "a later show loads afresh";

    // C is the loading window this time; the true below also unloads the loaded ones, so no record
    // may be left.
    manager->ShowUI("C");
    manager->HideAllUI(true);
    // Records are visited in map order.
    std::string log = drain();
    // Each entry is looked for by itself because the order between windows is not fixed.
    for (const char* line : {"B:OnHide", "A:OnUnload", "D:OnUnload", "B:OnUnload"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in " << log;
    // A was hidden by the first HideAllUI, so it gets OnUnload without a second OnHide.
    EXPECT_EQ(log.find("A:OnHide"), std::string::npos) << "hidden windows are not hidden again";
    EXPECT_EQ(manager->recordCount(), 0u);
    step(3);
    // Counted again after some frames: the dropped load of C must not bring its record back.
    EXPECT_EQ(manager->recordCount(), 0u);
    EXPECT_TRUE(errors().empty());
}

TEST_F(UIManagerTest, BadRequestsAreReportedAndChangeNothing) {
    // Three templates fail at different points: this one has no UIBase on its root, the next names
    // a script that does not exist, and the last has a root whose name differs from the name it is
    // shown by.
    prefab("NoBase", {{"name", "NoBase"}, {"components", {{{"type", "RectTransform"}}}}});
    window({.name = "NoScript", .path = "ui/Missing"});
    prefab("Renamed", {{"name", "Other"}, {"components", {{{"type", "RectTransform"}}, {{"type", "UIBase"}}}}});
    start();
    manager->ShowUI("");
    manager->HideUI("");
    // The gap after "UI:" is where the empty name stands.
    EXPECT_TRUE(logged("UI:  is null or empty!"));
    EXPECT_EQ(manager->recordCount(), 0u);

    show("Nowhere");
    EXPECT_TRUE(logged("UI: res/ui/prefab/nowhere.prefab load fail!") || logged("load fail!"));
    EXPECT_EQ(manager->GetUI("Nowhere")->uIState(), UIManager::UIState::Loading);
    // The record is still in Loading, so this show only stores its argument with it and starts no
    // new load.
    manager->ShowUI("Nowhere", {Value(1)});
    EXPECT_EQ(manager->GetUI("Nowhere")->args().size(), 1u) << "a stuck record absorbs later shows";

    show("NoBase");
    EXPECT_TRUE(logged("UI: NoBase 'UIBase' is not find!"));
    EXPECT_TRUE(kelp::Quarl::Find("NoBase")) << "the clone stays where it was made";
    EXPECT_EQ(manager->GetUI("NoBase")->uIState(), UIManager::UIState::Loading);

    show("NoScript");
    EXPECT_TRUE(logged("UIToLua: NoScript: the script 'ui/Missing' (m_path \"ui/Missing\" in the template of NoScript) cannot be loaded: "));
    EXPECT_FALSE(manager->IsShow("NoScript")) << "left without a script";

    show("Renamed");
    EXPECT_TRUE(logged("UI: Other has no loading record: ShowUI(\"Renamed\") loaded res/ui/prefab/renamed.prefab, whose root "
                       "is named \"Other\"; the root must bear the window's name, and names are case-sensitive"));
    // Unlike the clone of NoBase, which stays in the scene, this one is removed.
    EXPECT_FALSE(kelp::Quarl::Find("Other"));

    // The game goes on.
    show("A");
    EXPECT_TRUE(manager->IsShow("A"));
}

TEST_F(UIManagerTest, HiddenWindowsLeaveTheUILayerOrTurnOff) {
    // Act is switched off when hidden; A uses the fixture's default mode, which moves it to
    // another layer instead.
    window({.name = "Act", .type = "Dialog", .showMode = "Active"});
    start();
    show("A");
    show("Act");
    kelp::Quarl* a = manager->GetUIBase("A")->quarl();
    kelp::Quarl* act = manager->GetUIBase("Act")->quarl();
    EXPECT_EQ(a->layer(), 5);
    manager->HideUI("A");
    manager->HideUI("Act");
    // The object goes from layer 5 to 31 but stays active.
    EXPECT_EQ(a->layer(), 31);
    EXPECT_TRUE(a->activeSelf()) << "layer mode keeps the window running";
    EXPECT_FALSE(act->activeSelf());
    show("Act");
    EXPECT_TRUE(act->activeSelf());
}

TEST_F(UIManagerTest, AnUnboundWindowDisablesItselfAndInputCanBeSwitchedOff) {
    start();
    kelp::Ref<kelp::Quarl> loose = kelp::Quarl::CreateUI("Loose");
    auto* base = loose->AddComponent<UIBase>();
    frame();
    // Nobody has bound this UIBase to a script, so its first frame switches the component off.
    EXPECT_FALSE(base->enabled());
    EXPECT_THROW(base->SetSortingOrder(1), std::logic_error) << "no canvas before OnLoad";

    // The event system is fetched once, before it is disabled, so both checks look at the same
    // object.
    kelp::EventSystem* events = kelp::EventSystem::current();
    ASSERT_TRUE(events);
    manager->SetEventSystemEnable(false);
    EXPECT_FALSE(events->enabled());
    manager->SetEventSystemEnable(true);
    EXPECT_TRUE(events->enabled());
}

TEST_F(UIManagerTest, AWindowWithoutLayersIsDrawnWithItsCanvasAndAnUnseenLayerIsWarned) {
    // The root, Row and Label name no layer and take 5 from the canvas they end up under. Fx names
    // layer 2, which is kept and reported with its full path.
    prefab("Bag", {{"name", "Bag"},
                   {"components", {{{"type", "RectTransform"}}, {{"type", "UIBase"}, {"fields", {{"m_path", "ui/Win"}}}}}},
                   {"children", {{{"name", "Row"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}},
                                  {"children", {{{"name", "Label"}, {"components", {{{"type", "RectTransform"}}}}}}}},
                                 {{"name", "Fx"}, {"layer", 2}, {"components", {{{"type", "RectTransform"}}}}}}}});
    start();
    show("Bag");
    kelp::Quarl* bag = manager->GetUIBase("Bag")->quarl();
    EXPECT_EQ(bag->layer(), 5);
    kelp::Quarl* row = bag->transform()->GetChild(0)->quarl();
    EXPECT_EQ(row->layer(), 5);
    EXPECT_EQ(row->transform()->GetChild(0)->quarl()->layer(), 5);
    EXPECT_EQ(bag->transform()->GetChild(1)->quarl()->layer(), 2);
    EXPECT_TRUE(logged("UI: object UIRoot/Default/Bag/Fx is on layer 2, which the camera of its canvas never draws"));
}

TEST_F(UIManagerTest, TheListRowsRecipeOfTheDocsBuildsAndDeletesRows) {
    // The templates and the script of docs/templates.md, "Recipe: list rows".
    prefab("Inventory", nlohmann::json::parse(R"json({"name": "Inventory", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 800]}}, {"type": "ScrollView", "fields": {"viewport": {"ref": "viewport"}, "content": {"ref": "content"}, "horizontal": false, "vertical": true, "movementType": "Clamped"}}, {"type": "UIBase", "fields": {"m_path": "ui/Inventory", "m_data": [{"m_list": [{"ref": "content", "type": "RectTransform"}]}]}}], "children": [{"id": "viewport", "name": "Viewport", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {"type": "Image", "fields": {"color": [1, 1, 1, 0.05]}}, {"type": "RectMask"}], "children": [{"id": "content", "name": "@Content", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}, {"type": "VerticalLayoutGroup", "fields": {"spacing": 8, "childControlHeight": false, "childForceExpandHeight": false}}, {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]}]}]})json"));
    prefab("Row", nlohmann::json::parse(R"json({"name": "Row", "layer": 5, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 80]}}, {"type": "LayoutElement", "fields": {"preferredHeight": 80}}, {"type": "Image", "fields": {"color": [1, 1, 1, 0.1]}}], "children": [{"name": "@Name", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [16, 0], "offsetMax": [-120, 0]}}, {"type": "Text", "fields": {"fontSize": 28, "alignment": "MiddleLeft"}}]}, {"name": "@Delete", "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "anchoredPosition": [-8, 0], "sizeDelta": [100, 60]}}, {"type": "Image"}, {"type": "Button"}]}]})json"));
    // Fill destroys all rows and builds them again. Each delete function holds the row's index i
    // and the shared items table; the index stays right only because every removal is followed by
    // a full rebuild. The row template is loaded once in OnLoad and given back in OnUnload.
    script("ui/Inventory", R"lua(
local Inventory = {}
function Inventory.Clone(t) return setmetatable({}, {__index = t}) end
function Inventory:OnLoad()
    self.rowAsset = LuaHelper.LoadAsset("res/ui/prefab/row.prefab", nil, false)
    self.rows = {}
end

function Inventory:Fill(items)
    local content = self.ui.ContentRectTf            -- "@Content" listed in m_data as its RectTransform
    for _, row in ipairs(self.rows) do Engine.Object.Destroy(row) end
    self.rows = {}
    for i, item in ipairs(items) do
        local row = self.rowAsset:Instantiate()
        row.name = "Row" .. i
        row.transform:SetParent(content, false)
        row.transform:Find("@Name"):GetComponent("Text").text = item.name
        row.transform:Find("@Delete"):GetComponent("Button").onClick:AddListener(function()
            table.remove(items, i)
            self:Fill(items)
        end)
        self.rows[i] = row
    end
end

function Inventory:OnUnload()
    LuaHelper.UnloadAsset(self.rowAsset)
end

function Inventory:OnShow()
    local items = {}
    for i = 1, 50 do items[i] = {name = "Item " .. i} end
    self:Fill(items)
    inventory = self
end
function Inventory:OnUpdate() end
function Inventory:OnHide() end
return Inventory
)lua");
    start();
    show("Inventory");
    kelp::Transform* content = kelp::Quarl::Find("UIRoot/Default/Inventory/Viewport/@Content")->transform();
    ASSERT_TRUE(content);
    frame();
    EXPECT_EQ(content->childCount(), 50);
    // Children count from 0 and the Lua loop from 1, so child 0 is "Row1".
    kelp::Quarl* row = content->GetChild(0)->quarl();
    EXPECT_EQ(row->name(), "Row1");
    EXPECT_EQ(row->layer(), 5);
    EXPECT_EQ(row->transform()->Find("@Name")->quarl()->layer(), 5);
    EXPECT_EQ(row->transform()->Find("@Name")->quarl()->GetComponent<kelp::Text>()->text(), "Item 1");
    // The second row's delete button removes it; the list is built again.
    row = content->GetChild(1)->quarl();
    // The click is raised directly on the button's event, without pointer input.
    row->transform()->Find("@Delete")->quarl()->GetComponent<kelp::Button>()->onClick().Invoke();
    frame();
    // The count is taken after a frame, when the 50 destroyed rows are gone and only the 49 new
    // ones remain.
    EXPECT_EQ(content->childCount(), 49);
    // With the second item removed, "Item 3" moves up into its place, so it is now found at child
    // 1.
    EXPECT_EQ(content->GetChild(1)->quarl()->transform()->Find("@Name")->quarl()->GetComponent<kelp::Text>()->text(), "Item 3");
    EXPECT_TRUE(errors().empty()) << errors()[0].text;
}

} // namespace
