// ScrollRectEx: pool size, item names and positions after Init, scrolls, jumps, refreshes and
// deletes, checked against the list's geometry for vertical and horizontal lists of n = 1 and 3.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "widgets/ScrollRectEx.h"

using Framework::ScrollRectEx;
using kelp::Vector2;

namespace {

// n counts the items side by side across the scroll direction: columns in a vertical list, rows in
// a horizontal one.
struct Shape {
    ScrollRectEx::Direction direction;
    int n;
    Vector2 view, item, spacing;
};

std::string describe(const Shape& s) {
    return std::string(s.direction == ScrollRectEx::Direction::Vertical ? "vertical" : "horizontal") + " n=" + std::to_string(s.n);
}

// The helpers work out the expected layout from `shape` and the content's offset, separately from
// the list's own pool. makeList overwrites `shape`, so they describe the list made last, and a
// test with several lists has to check one before it makes the next.
class ScrollRectExTest : public UIEventTest {
protected:
    ScrollRectEx* makeList(const Shape& s) {
        shape = s;
        auto view = rect("List", canvasObject->transform(), {0, 0}, s.view);
        auto content = rect("Content", view->transform(), {0, 0}, s.view);
        // The item is the sole child of the content and is not handed to the list in any other
        // way.
        rect("Item", content->transform(), {0, 0}, s.item);
        auto* list = view->AddComponent<ScrollRectEx>();
        list->setContent(content->rectTransform());
        // Unrestricted movement without inertia leaves the content exactly where a test puts it,
        // even before the start or past the end.
        list->setMovementType(kelp::ScrollView::MovementType::Unrestricted);
        list->setInertia(false);
        list->m_direction = s.direction;
        list->m_columnOrRow = s.n;
        list->m_spacing = s.spacing;
        list->m_onItemUpdate.fn = [this](kelp::Quarl*, int index) { filled.push_back(index); };
        return list;
    }
    bool vertical() const { return shape.direction == ScrollRectEx::Direction::Vertical; }
    Vector2 step() const { return {shape.item.x + shape.spacing.x, shape.item.y + shape.spacing.y}; }
    int expectedPool() const {
        // One spacing is added to the viewport because the last row needs none behind it. For 500
        // of view, items of 90 and spacing 10 this is 510 / 100 = 5.1, rounded up to 6; with 4
        // spare rows and n = 3 the pool has 30 items.
        const float along = vertical() ? (shape.view.y + shape.spacing.y) / step().y : (shape.view.x + shape.spacing.x) / step().x;
        return (static_cast<int>(std::ceil(along)) + 4) * shape.n;
    }
    // The item position of `index` by the list's geometry.
    Vector2 expectedPosition(ScrollRectEx* list, int index) const {
        const kelp::Rect c = list->content()->rect();
        const int n = shape.n;
        if (vertical()) {
            // The group of columns is centred in the content. Three items of 100 with spacing 20
            // take 340, which leaves 30 on either side of a content 400 wide. Index 4 is column 1
            // of row 1 and so stands at x 30 + 120 = 150, y -100.
            const float group = std::ceil(shape.spacing.x * (n - 1) + shape.item.x * n);
            return {(c.width - group) / 2 + (index % n) * step().x, -(index / n) * step().y};
        }
        const float group = std::ceil(shape.spacing.y * (n - 1) + shape.item.y * n);
        return {(index / n) * step().x, -(c.height - group) / 2 - (index % n) * step().y};
    }
    // Every pooled item is named with consecutive indices from `first`, stands at its position and
    // is active exactly below the count.
    void expectPool(ScrollRectEx* list, int first, const std::string& when) {
        const auto& items = list->items();
        // A failure here ends just this helper, not the test that called it.
        ASSERT_EQ(static_cast<int>(items.size()), expectedPool()) << when;
        for (size_t i = 0; i < items.size(); ++i) {
            const int index = first + static_cast<int>(i);
            EXPECT_EQ(items[i]->name(), std::to_string(index)) << when << ", pool item " << i;
            const Vector2 p = items[i]->rectTransform()->anchoredPosition(), e = expectedPosition(list, index);
            EXPECT_NEAR(p.x, e.x, 1e-3) << when << ", item " << index;
            EXPECT_NEAR(p.y, e.y, 1e-3) << when << ", item " << index;
            // Pooled items past the end keep their name and position and are merely switched off,
            // so a short list still has its full pool.
            EXPECT_EQ(items[i]->activeSelf(), index < list->Count()) << when << ", item " << index;
        }
    }
    // The first pooled index once the list has settled at the content's offset: the last pooled
    // row is the first whose far edge lies a step or more past the viewport's far edge.
    int settledFirst(ScrollRectEx* list) const {
        const Vector2 at = list->content()->anchoredPosition();
        const int rows = expectedPool() / shape.n;
        // For items of 100 in a view of 500 scrolled by 2000: (2000 - 100 + 500 + 100) / 100 = 25
        // is the last row. With 9 pooled rows the first is 25 - 9 + 1 = 17, three rows before the
        // first visible one.
        const float last = vertical() ? std::ceil((at.y - shape.item.y + shape.view.y + step().y) / step().y)
                                      : std::ceil((shape.view.x + step().x - at.x - shape.item.x) / step().x);
        return (static_cast<int>(last) - rows + 1) * shape.n;
    }
    // The first visible index for the content's offset.
    int firstVisible(ScrollRectEx* list) const {
        const Vector2 at = list->content()->anchoredPosition();
        // The content moves up in a vertical list, so y grows, and left in a horizontal one, so x
        // falls; the sign is turned to get a positive row.
        const int row = static_cast<int>(vertical() ? at.y / step().y : -at.x / step().x);
        return row * shape.n;
    }
    // Moves the content by one row per frame, `rows` times (towards the end when positive).
    void scrollRows(ScrollRectEx* list, int rows) {
        for (int i = 0; i < std::abs(rows); ++i) {
            const float d = rows > 0 ? 1.f : -1.f;
            Vector2 at = list->content()->anchoredPosition();
            if (vertical()) at.y += d * step().y;
            else at.x -= d * step().x;
            list->content()->setAnchoredPosition(at);
            // A frame follows each single step because the list recycles one row per scroll event;
            // a larger jump in one go would leave the pool behind.
            frames(1);
        }
    }
    Shape shape;
    std::vector<int> filled;
};

// Item plus spacing is 100 along the scroll direction in all four shapes, so row numbers and
// offsets convert easily. The pools have 9 items for n = 1 and 30 for n = 3.
const Shape kShapes[] = {
    {ScrollRectEx::Direction::Vertical, 1, {300, 500}, {300, 100}, {0, 0}},
    {ScrollRectEx::Direction::Vertical, 3, {400, 500}, {100, 90}, {20, 10}},
    {ScrollRectEx::Direction::Horizontal, 1, {500, 200}, {100, 200}, {0, 0}},
    {ScrollRectEx::Direction::Horizontal, 3, {500, 400}, {90, 100}, {10, 20}},
};

TEST_F(ScrollRectExTest, InitBuildsThePoolAndFillsFromTheStart) {
    for (const Shape& s : kShapes) {
        ScrollRectEx* list = makeList(s);
        frames(1);
        list->Init(1000);
        EXPECT_EQ(list->GroupCnt() * s.n, expectedPool()) << describe(s);
        expectPool(list, 0, describe(s) + " Init(1000)");
        // Init calls the update callback once for each pooled item.
        EXPECT_EQ(filled.size(), static_cast<size_t>(expectedPool()));
        // The division is done in float so that a partly filled last row counts: 1000 items in
        // threes need 334 rows, and the content measures 10 * 333 + 90 * 334 = 33390.
        const float rows = std::ceil(1000.f / s.n);
        const Vector2 size = list->content()->sizeDelta();
        if (vertical()) EXPECT_FLOAT_EQ(size.y, s.spacing.y * (rows - 1) + s.item.y * rows) << describe(s);
        else EXPECT_FLOAT_EQ(size.x, s.spacing.x * (rows - 1) + s.item.x * rows) << describe(s);
        list->quarl()->destroyObject();
        filled.clear();
    }
}

TEST_F(ScrollRectExTest, ShortListStaysAtItsStart) {
    ScrollRectEx* list = makeList(kShapes[0]);
    list->Init(3);
    EXPECT_EQ(list->GroupCnt(), 9) << "ceil(500 / 100) + 4";
    expectPool(list, 0, "Init(3)");
    EXPECT_FLOAT_EQ(list->content()->sizeDelta().y, 300);
    EXPECT_FALSE(list->bottom());
    // Index 2 alone would ask for an offset of 200, but the content of 300 is shorter than the
    // view of 500. Content minus view is -200, which has to end up as 0.
    list->UpdateTo(3, 2);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 0) << "never a negative offset";
    expectPool(list, 0, "UpdateTo(3, 2)");
    list->Init(0);
    EXPECT_FLOAT_EQ(list->content()->sizeDelta().y, 0) << "-spacing with spacing 0";
    // UpdateTo(count) (index -1) goes to the start of a long list too, not a step before it.
    list->UpdateTo(100);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 0);
    expectPool(list, 0, "UpdateTo(100)");
}

TEST_F(ScrollRectExTest, CenteredShortListHandsItsLayoutToTheLayoutGroup) {
    auto view = rect("List", canvasObject->transform(), {0, 0}, {300, 500});
    // Kept inactive until m_centerShow is set, so that the list wakes up with the option already
    // on.
    view->SetActive(false);
    auto content = rect("Content", view->transform(), {0, 0}, {300, 500});
    rect("Item", content->transform(), {0, 0}, {300, 100});
    auto* group = content->AddComponent<kelp::VerticalLayoutGroup>();
    auto* list = view->AddComponent<ScrollRectEx>();
    list->setContent(content->rectTransform());
    list->m_centerShow = true;
    view->SetActive(true);
    list->Init(3);
    // While the content fits, the layout group places the items and the content is made as large
    // as the viewport.
    EXPECT_TRUE(group->enabled()) << "300 of content in a viewport of 500";
    EXPECT_FLOAT_EQ(content->rectTransform()->sizeDelta().y, 500);
    list->Init(8);
    // Eight items need 800, more than 500, so the list takes the positions over again and the
    // group has to be off.
    EXPECT_FALSE(group->enabled());
    EXPECT_FLOAT_EQ(content->rectTransform()->sizeDelta().y, 800);
}

TEST_F(ScrollRectExTest, UpdateToJumpsWithTwoSpareRowsBefore) {
    ScrollRectEx* list = makeList(kShapes[0]);
    list->UpdateTo(100, 50);
    // Row 50 at 100 a row gives the offset 5000, and the pool starts two rows earlier at 48.
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 5000);
    expectPool(list, 48, "UpdateTo(100, 50)");
    // Near the end the offset is clamped to content height - viewport height.
    list->UpdateTo(100, 98);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 10000 - 500);
    EXPECT_TRUE(list->bottom());
    // At the clamped offset of 9500 row 95 is the first visible, less two spare rows is 93. The
    // nine pooled items run to 101, of which 100 and 101 are inactive.
    expectPool(list, 93, "UpdateTo(100, 98)");
    for (const Shape& s : {kShapes[1], kShapes[3]}) {
        ScrollRectEx* other = makeList(s);
        other->UpdateTo(1000, 500);
        // Integer division: index 500 is in row 166 for n = 3, so the offset is 16600 and the pool
        // starts at row 164, index 492.
        const int row = 500 / s.n;
        const float offset = vertical() ? other->content()->anchoredPosition().y : -other->content()->anchoredPosition().x;
        EXPECT_FLOAT_EQ(offset, row * (vertical() ? step().y : step().x)) << describe(s);
        expectPool(other, (row - 2) * s.n, describe(s) + " UpdateTo(1000, 500)");
    }
}

TEST_F(ScrollRectExTest, ScrollingRecyclesOneRowPerEventAndStaysInRange) {
    for (const Shape& s : kShapes) {
        ScrollRectEx* list = makeList(s);
        list->Init(100);
        scrollRows(list, 20);
        const int first = firstVisible(list);
        EXPECT_EQ(first, 20 * s.n) << describe(s);
        // With n = 3 the last pooled row is ceil(25.1) = 26; ten pooled rows then start at row 17,
        // index 51.
        expectPool(list, settledFirst(list), describe(s) + " after 20 rows");
        // Back to the start: index 0 first, nothing before it.
        scrollRows(list, -20);
        // The start is given directly, since settledFirst would yield a negative index at offset
        // 0: 5 - 9 + 1 = -3 for the first shape.
        expectPool(list, 0, describe(s) + " back at the start");
        scrollRows(list, -3);
        expectPool(list, 0, describe(s) + " pulled past the start");
        // On to the end: never an index at or past the count shown.
        scrollRows(list, 60);
        for (const auto& item : list->items())
            if (item->activeSelf()) EXPECT_LT(std::stoi(item->name()), 100) << describe(s);
        list->quarl()->destroyObject();
    }
}

TEST_F(ScrollRectExTest, UpdateAllAndUpdateOneRefillInPlace) {
    ScrollRectEx* list = makeList(kShapes[1]);
    list->UpdateTo(300, 90);
    const Vector2 offset = list->content()->anchoredPosition();
    // Row 30 less two spare rows is row 28, so the pool starts at 84.
    const int first = std::stoi(list->items()[0]->name());
    filled.clear();
    list->UpdateAll(-1);
    // A count of -1 keeps the current count, and the refill must not move the content.
    EXPECT_EQ(list->content()->anchoredPosition().y, offset.y);
    expectPool(list, first, "UpdateAll(-1)");
    EXPECT_EQ(filled.size(), list->items().size());
    filled.clear();
    list->UpdateOne(first + 4);
    EXPECT_EQ(filled, std::vector<int>{first + 4});
    filled.clear();
    list->UpdateOne(first + 500);
    // An index outside the pool has no item to fill, so the callback stays silent.
    EXPECT_TRUE(filled.empty());
    // A smaller count moves the start back by the removed rows.
    list->UpdateAll(294);
    // 300 items fill 100 rows and 294 fill 98. The two rows lost move the start from 84 to 78.
    expectPool(list, first - 6, "UpdateAll(294)");
}

TEST_F(ScrollRectExTest, DeleteSlidesTheFollowingItemsOverTenFrames) {
    for (const Shape& s : kShapes) {
        ScrollRectEx* list = makeList(s);
        list->Init(100);
        frames(1);
        // Takes an item from the third row, index 3 or 7. For n = 3 it is the middle of its row,
        // so the next item slides sideways. The pool starts at 0 here, so pool slot and item index
        // agree.
        const int k = 2 * s.n + 1;
        const Vector2 before = list->items()[k + 1]->rectTransform()->anchoredPosition();
        list->Delete(k);
        // The count drops at once, before the slide has finished.
        EXPECT_EQ(list->Count(), 99);
        EXPECT_FALSE(list->horizontal() || list->vertical()) << "no scrolling during the slide";
        frames(5);
        // Slot k already holds the item that used to follow the deleted one. After 5 of 10 frames
        // it is midway between its old and new place: for the first shape from -400 to -300, so at
        // -350.
        const Vector2 half = list->items()[k]->rectTransform()->anchoredPosition();
        const Vector2 target = expectedPosition(list, k);
        EXPECT_NEAR(half.x, (before.x + target.x) / 2, 1e-2) << describe(s) << " half-way";
        EXPECT_NEAR(half.y, (before.y + target.y) / 2, 1e-2) << describe(s) << " half-way";
        // Eleven frames in total, one more than the slide takes, so that its completion has run as
        // well.
        frames(6);
        EXPECT_TRUE(list->vertical() || list->horizontal()) << "scrolling restored";
        expectPool(list, 0, describe(s) + " after Delete");
        list->quarl()->destroyObject();
    }
}

TEST_F(ScrollRectExTest, AnotherOperationCompletesARunningDelete) {
    ScrollRectEx* list = makeList(kShapes[0]);
    list->Init(50);
    list->Delete(3);
    frames(2);
    // The first slide is still under way. It has to be finished at once before the second starts,
    // or its item would be lost from the count: 50 - 2 = 48.
    list->Delete(3);
    EXPECT_EQ(list->Count(), 48);
    frames(11);
    expectPool(list, 0, "two deletes");
    list->Delete(1);
    frames(3);
    // Finishes the third deletion after 3 of its 10 frames, then refills from the final order.
    list->UpdateAll(-1);
    EXPECT_FALSE(list->deleting());
    expectPool(list, 0, "delete completed by UpdateAll");
    // Out of range: nothing.
    list->Delete(500);
    list->Delete(-1);
    // 48 less the one deletion that took effect since; neither index 500 nor -1 changes the count.
    EXPECT_EQ(list->Count(), 47);
}

} // namespace
