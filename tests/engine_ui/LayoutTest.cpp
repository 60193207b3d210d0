/*
 * Places children under layout groups and compares their rectangles with sums worked out by hand.
 * Each test adds a group to a shared 200 by 300 panel, creates children with fixed or preferred
 * sizes and runs frames, since the layout is applied there. Later changes to a child or to the
 * panel are then followed by more frames to show that the layout is redone. Y grows upwards, so
 * children stacked from the top have falling y values.
 */
#include "../support/UIFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace kelp;

namespace {

// Local rectangle of a child in its parent's space (origin at the parent's pivot).
Rect inParent(Transform* t) {
    // The cast is unchecked, so only children that have a RectTransform may be passed in.
    auto* rt = static_cast<RectTransform*>(t);
    Rect r = rt->rect();
    Vector3 p = rt->localPosition();
    // The child's rect is relative to its own pivot, and adding the local position moves it into
    // the parent's space. A centred child 40 wide at x = -35 starts at -35 - 20 = -55.
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

} // namespace

class LayoutTest : public UITest {
protected:
    void SetUp() override {
        // The base set-up must come first, because the canvas is created in the scene it prepares.
        UITest::SetUp();
        root = overlayCanvas();
        panel = Quarl::CreateUI("Panel", root->transform())->rectTransform();
        panel->setSizeDelta({200, 300}); // spans x -100..100, y -150..150
    }
    // A preferred size of -1 means none is given. With both at -1 no LayoutElement is added; a
    // value of 0 does count as a preference.
    RectTransform* child(Vector2 size, float prefW = -1, float prefH = -1) {
        auto* img = add<Image>(panel, {}, size, "C" + std::to_string(panel->childCount()));
        if (prefW >= 0 || prefH >= 0) {
            auto* e = img->quarl()->AddComponent<LayoutElement>();
            e->preferredWidth = prefW;
            e->preferredHeight = prefH;
        }
        return img->rectTransform();
    }
    Canvas* root = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, VerticalWithPaddingSpacingAndControlledSizes) {
    auto* g = panel->quarl()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The width is 200 - 10 - 20 = 170, starting at -100 +
    // 10 = -90.
    g->setPadding({10, 20, 5, 0});
    g->spacing = 4;
    // If height were expanded, the children would share the spare room and not keep 40 and 30.
    g->childForceExpandHeight = false;
    child({0, 0}, 50, 40);
    child({0, 0}, 60, 30);
    frames();
    // Width: forced to the padded width; height: preferred, stacked from the top.
    EXPECT_EQ(inParent(panel->GetChild(0)), (Rect{-90, 105, 170, 40}));
    // The first child's top is 150 - 5 = 145 and its bottom 105; after a gap of 4 the second one's
    // bottom is 105 - 4 - 30 = 71.
    EXPECT_EQ(inParent(panel->GetChild(1)), (Rect{-90, 71, 170, 30}));
    // Axis 1 is the vertical one.
    EXPECT_EQ(g->CalculateLayout(1).preferred, 5 + 40 + 4 + 30);
}

TEST_F(LayoutTest, HorizontalCentredWithoutControlKeepsSizes) {
    auto* g = panel->quarl()->AddComponent<HorizontalLayoutGroup>();
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    g->setChildAlignment(TextAnchor::MiddleCenter);
    g->spacing = 10;
    child({40, 20});
    child({60, 30});
    frames();
    // Block of 40 + 10 + 60 = 110 centred in 200.
    EXPECT_EQ(inParent(panel->GetChild(0)), (Rect{-55, -10, 40, 20}));
    // The second child starts at -55 + 40 + 10 = -5. Each child is centred vertically by its own
    // height, hence -10 and -15.
    EXPECT_EQ(inParent(panel->GetChild(1)), (Rect{-5, -15, 60, 30}));
}

TEST_F(LayoutTest, ForceExpandSharesTheRoomAndRelayoutsOnChange) {
    auto* g = panel->quarl()->AddComponent<HorizontalLayoutGroup>();
    child({0, 0}, 50, -1);
    auto* second = child({0, 0}, 50, -1);
    frames();
    // The preferred widths use 100 of the 200, and the other 100 is split evenly, so each child
    // gets 50 + 50. With no preferred height they fill all 300.
    EXPECT_EQ(inParent(panel->GetChild(0)), (Rect{-100, -150, 100, 300}));
    EXPECT_EQ(inParent(panel->GetChild(1)), (Rect{0, -150, 100, 300}));
    second->quarl()->SetActive(false);
    frames();
    // An inactive child takes no share, so the remaining one gets the whole width.
    EXPECT_EQ(inParent(panel->GetChild(0)), (Rect{-100, -150, 200, 300}));
    panel->setSizeDelta({400, 300});
    frames();
    EXPECT_EQ(inParent(panel->GetChild(0)).width, 400);
    (void)g;
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    auto* g = panel->quarl()->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    for (int i = 0; i < 5; ++i) child({1, 1});
    frames();
    EXPECT_EQ(inParent(panel->GetChild(0)), (Rect{-100, 110, 50, 40}));
    // Columns are 50 + 10 = 60 apart, so the third starts at -100 + 120 = 20. Rows are 40 + 5 = 45
    // apart, so the fourth child is at 110 - 45 = 65. The cell size replaces the children's own 1
    // by 1.
    EXPECT_EQ(inParent(panel->GetChild(2)), (Rect{20, 110, 50, 40}));
    EXPECT_EQ(inParent(panel->GetChild(3)), (Rect{-100, 65, 50, 40}));
    EXPECT_EQ(g->gridShape(5), (std::pair<int, int>{3, 2}));
    g->constraint = GridLayoutGroup::Constraint::Flexible; // 200 wide: 3 cells of 50 + 10
    // Three cells need 3 * 50 + 2 * 10 = 170 and a fourth would need 230, so seven children take
    // three rows. The shape is computed on request, without a frame.
    EXPECT_EQ(g->gridShape(7), (std::pair<int, int>{3, 3}));
}

TEST_F(LayoutTest, ContentSizeFitterTakesThePreferredSize) {
    auto* g = panel->quarl()->AddComponent<VerticalLayoutGroup>();
    g->setPadding({0, 0, 10, 10});
    g->childForceExpandHeight = false;
    auto* fit = panel->quarl()->AddComponent<ContentSizeFitter>();
    fit->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    child({0, 0}, -1, 30);
    auto* grow = child({0, 0}, -1, 50);
    frames();
    // Padding of 10 + 10 plus 30 + 50 makes 100; with the second child at 70 it becomes 120.
    EXPECT_EQ(panel->rect().height, 100);
    grow->quarl()->GetComponent<LayoutElement>()->preferredHeight = 70;
    // The new height is written straight to the member, so the test marks the layout dirty itself
    // before the next frames.
    grow->quarl()->GetComponent<Image>()->SetLayoutDirty();
    frames();
    EXPECT_EQ(panel->rect().height, 120);
    EXPECT_EQ(inParent(panel->GetChild(1)).height, 70);
}
