/*
 * Lays pooled items over a window of the data and slides that window along. Init, UpdateTo,
 * UpdateAll and UpdateOne share one order: finish a running delete, mute the scroll listener, run
 * InitOnce, do the work, unmute. m_items is kept in rising index order, and indexOf reads an
 * item's index back from its object name. Scrolling rotates m_items by one row at either end;
 * Delete slides the following items over FRAME frames with scrolling off.
 */
#include "widgets/ScrollRectEx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/asset/Template.h"
#include "engine/ui/LayoutGroup.h"

namespace Framework {
namespace {

std::optional<int> indexOf(const kelp::Quarl* item) {
    // The whole name has to be a number: "12" gives 12, while "12a", an empty name or a number too
    // large for int gives nullopt.
    const std::string& name = item->name();
    int v = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return v;
}

} // namespace

void ScrollRectEx::Awake() {
    ScrollView::Awake();
    // Init can run before Awake; the template is then already a pool item that may show a row, so
    // it must stay as it is.
    if (!m_initComplete)
        if (kelp::RectTransform* t = templateRect()) t->quarl()->SetActive(false);
    if (m_centerShow) m_contentRect = viewSize();
}

void ScrollRectEx::OnDisable() {
    DeleteGoOn();
    ScrollView::OnDisable();
}

kelp::Vector2 ScrollRectEx::viewSize() const {
    kelp::RectTransform* v = viewport();
    if (!v) return {};
    const kelp::Rect r = v->rect();
    return {r.width, r.height};
}

kelp::RectTransform* ScrollRectEx::templateRect() const {
    kelp::RectTransform* c = content();
    if (!c || c->childCount() == 0) return nullptr;
    return dynamic_cast<kelp::RectTransform*>(c->GetChild(0));
}

kelp::Vector2 ScrollRectEx::GetPosition(int index) const {
    // With 3 per row, items of 100 x 50, spacing 10 and a content 400 wide, the group is 320 wide;
    // index 7 is row 2, column 1, at x = 40 + 110 = 150 and y = -120.
    const int n = perRow();
    const kelp::Vector2 s = step();
    kelp::RectTransform* c = content();
    const kelp::Rect cr = c ? c->rect() : kelp::Rect{};
    if (isVerticalList()) {
        const int r = index / n, col = index % n;
        return {(cr.width - m_groupSize.x) / 2 + col * s.x, -r * s.y};
    }
    const int k = index / n, r = index % n;
    return {k * s.x, -(cr.height - m_groupSize.y) / 2 - r * s.y};
}

kelp::Vector2 ScrollRectEx::GetLocation(int index) const {
    kelp::RectTransform* c = content();
    return GetPosition(index) + (c ? c->anchoredPosition() : kelp::Vector2{});
}

bool ScrollRectEx::bottom() const {
    kelp::RectTransform* c = content();
    if (!isVerticalList() || !c) return false;
    const float viewH = viewSize().y, contentH = c->rect().height;
    return contentH >= viewH && std::abs(viewH + c->anchoredPosition().y - contentH) < 6;
}

bool ScrollRectEx::IsContenOut(int n) const {
    kelp::RectTransform* c = content();
    if (!c) return false;
    const kelp::Rect r = c->rect();
    const kelp::Vector2 view = viewSize(), s = step();
    return isVerticalList() ? r.height + n * s.y - view.y > 0 : r.width + n * s.x - view.x > 0;
}

void ScrollRectEx::InitOnce() {
    if (m_initComplete) return;
    // One captured pointer: copying the listener per event allocates nothing.
    kelp::Callback<kelp::Vector2> cb(kelp::CallbackKey::fromMember(this, &ScrollRectEx::OnValueChanged),
                                     [this](kelp::Vector2 v) { OnValueChanged(v); });
    // InitOnce repeats on later calls until the content has a template, so the listener is removed
    // first to keep it registered once.
    onValueChanged().RemoveListener(cb);
    onValueChanged().AddListener(cb);
    kelp::RectTransform* t = templateRect();
    if (t) m_itemSize = t->sizeDelta();
    m_initComplete = t != nullptr;
    SetGroupCount();
    SetContentAnchor();
    if (m_initComplete) InitTemplate();
}

void ScrollRectEx::SetGroupCount() {
    const int n = perRow();
    const kelp::Vector2 view = viewSize(), s = step();
    if (isVerticalList()) {
        // The last row needs no gap after it, hence the added spacing: view 300, items of 50 and
        // spacing 10 give ceil(310 / 60) = 6 rows before the spare ones.
        m_groupCount = static_cast<int>(std::ceil((view.y + m_spacing.y) / s.y));
        m_groupSize = {std::ceil(m_spacing.x * (n - 1) + m_itemSize.x * n), m_itemSize.y};
    } else {
        m_groupCount = static_cast<int>(std::ceil((view.x + m_spacing.x) / s.x));
        m_groupSize = {m_itemSize.x, std::ceil(m_spacing.y * (n - 1) + m_itemSize.y * n)};
    }
    m_groupCount += 4;
}

void ScrollRectEx::SetContentAnchor() {
    kelp::RectTransform* c = content();
    if (!c) return;
    if (isVerticalList()) {
        c->setPivot({0.5f, 1});
        c->setAnchorMin({0, 1});
        c->setAnchorMax({1, 1});
    } else {
        c->setPivot({0, 0.5f});
        c->setAnchorMin({0, 0});
        c->setAnchorMax({0, 1});
    }
    // This also scrolls back to the start. Across the list the anchors stretch, so a size delta of
    // 0 means the parent's full extent; along it the delta is the length, 0 until SetContentSize
    // runs.
    c->setAnchoredPosition({});
    c->setSizeDelta({});
}

void ScrollRectEx::Location() {
    m_onValueChangedEnable = false;
    kelp::RectTransform* t = templateRect();
    if (t) m_itemSize = t->sizeDelta();
    SetGroupCount();
    SetContentAnchor();
    if (kelp::RectTransform* c = content(); t && c) {
        for (int i = 0; i < c->childCount(); ++i)
            if (auto* child = dynamic_cast<kelp::RectTransform*>(c->GetChild(i))) child->setAnchoredPosition(GetPosition(i));
        m_count = c->childCount();
        SetContentSize();
    }
    m_onValueChangedEnable = true;
}

void ScrollRectEx::InitTemplate() {
    kelp::RectTransform* t = templateRect();
    // GetPosition measures from the content's top-left corner, so pivot and anchors go there, and
    // they are set before cloning so that the copies have them too.
    t->setPivot({0, 1});
    t->setAnchorMin({0, 1});
    t->setAnchorMax({0, 1});
    const size_t size = static_cast<size_t>(m_groupCount) * perRow();
    m_items.clear();
    m_items.reserve(size);
    m_items.push_back(t->quarl());
    while (m_items.size() < size) m_items.push_back(kelp::Template::Instantiate(*t->quarl(), content()));
}

void ScrollRectEx::Place(kelp::Quarl* item, int index) {
    item->setName(std::to_string(index));
    item->rectTransform()->setAnchoredPosition(GetPosition(index));
    if (index < m_count) {
        item->SetActive(true);
        m_onItemUpdate(item, index);
    } else {
        item->SetActive(false);
    }
}

void ScrollRectEx::PlaceFrom(int first) {
    for (size_t i = 0; i < m_items.size(); ++i) Place(m_items[i].get(), first + static_cast<int>(i));
}

void ScrollRectEx::SetContentSize() {
    kelp::RectTransform* c = content();
    if (!c) return;
    const int n = perRow();
    // A part-filled row counts as a whole one: 7 items at 3 per row make 3 rows, and with items of
    // 50 and spacing 10 the length is 20 + 150 = 170.
    const float rows = std::ceil(static_cast<float>(m_count) / n);
    const kelp::Vector2 cur = c->sizeDelta();
    float length;
    if (isVerticalList()) {
        length = m_spacing.y * (rows - 1) + m_itemSize.y * rows;
        c->setSizeDelta({cur.x, length});
    } else {
        length = m_spacing.x * (rows - 1) + m_itemSize.x * rows;
        c->setSizeDelta({length, cur.y});
    }
    if (!m_centerShow) return;
    auto* group = c->quarl()->GetComponent<kelp::LayoutGroup>();
    if (!group) return;
    // The layout group is on only while the list is shorter than the viewport; on a longer list it
    // would override the positions Place sets.
    const bool shorter = length < (isVerticalList() ? m_contentRect.y : m_contentRect.x);
    group->setEnabled(shorter);
    if (shorter) c->setSizeDelta(m_contentRect);
}

void ScrollRectEx::Init(int count) {
    DeleteGoOn();
    m_onValueChangedEnable = false;
    InitOnce();
    m_count = count;
    SetContentAnchor();
    if (m_initComplete) {
        PlaceFrom(0);
        SetContentSize();
    }
    m_onValueChangedEnable = true;
}

void ScrollRectEx::UpdateTo(int count, kelp::Vector2 position, int index) {
    DeleteGoOn();
    m_onValueChangedEnable = false;
    InitOnce();
    m_count = count;
    if (!m_initComplete) {
        m_onValueChangedEnable = true;
        return;
    }
    SetContentSize();
    kelp::RectTransform* c = content();
    const kelp::Vector2 p = GetPosition(index), view = viewSize(), s = step();
    const kelp::Rect cr = c->rect();
    float offset;
    if (isVerticalList()) {
        // A zero `position` puts the row of `index` at the viewport's top. With one item per row
        // and a step of 60, index 20 sits at -1200, so the offset is 1200 and filling starts COUNT
        // rows earlier, at 18.
        offset = position.y - p.y;
        if (cr.height < offset + view.y) offset = cr.height - view.y;
        offset = std::max(offset, 0.f);
        c->setAnchoredPosition({c->anchoredPosition().x, offset});
    } else {
        offset = position.x - p.x;
        if (cr.width < std::abs(offset) + view.x) offset = -(cr.width - view.x);
        offset = std::min(offset, 0.f);
        c->setAnchoredPosition({offset, c->anchoredPosition().y});
    }
    const float axisStep = isVerticalList() ? s.y : s.x;
    const int first = std::max(static_cast<int>(std::floor(std::abs(offset) / axisStep)) - COUNT, 0);
    PlaceFrom(first * perRow());
    m_onValueChangedEnable = true;
}

void ScrollRectEx::UpdateAll(int count) {
    DeleteGoOn();
    m_onValueChangedEnable = false;
    InitOnce();
    if (m_initComplete) {
        const int n = perRow();
        int removedRows = 0;
        // A negative `count` keeps the present one and only refreshes the items.
        if (count >= 0 && count != m_count) {
            auto rows = [n](int c) { return static_cast<int>(std::ceil(static_cast<float>(c) / n)); };
            removedRows = std::max(rows(m_count) - rows(count), 0);
            m_count = count;
            SetContentSize();
        }
        int start = indexOf(m_items[0].get()).value_or(0);
        // The window moves back by the rows that went: at 3 per row, going from 40 items to 34
        // removes 2 rows, so a start of 18 becomes 12.
        if (removedRows > 0) start = std::max(start - removedRows * n, 0);
        PlaceFrom(start);
        if (auto* group = content()->quarl()->GetComponent<kelp::LayoutGroup>(); group && group->enabled()) {
            group->setEnabled(false);
            group->setEnabled(true);
        }
    }
    m_onValueChangedEnable = true;
}

void ScrollRectEx::UpdateOne(int index) {
    DeleteGoOn();
    m_onValueChangedEnable = false;
    InitOnce();
    const size_t limit = std::min(m_items.size(), static_cast<size_t>(std::max(m_count, 0)));
    for (size_t i = 0; i < limit; ++i) {
        kelp::Quarl* item = m_items[i].get();
        if (item->activeSelf() && indexOf(item) == index) {
            m_onItemUpdate(item, index);
            break;
        }
    }
    m_onValueChangedEnable = true;
}

void ScrollRectEx::OnValueChanged(kelp::Vector2) {
    // The flag is down while the public methods move the content themselves, so those moves do not
    // recycle rows in the middle of a layout.
    if (!m_onValueChangedEnable || m_items.empty()) return;
    const kelp::Vector2 contentPos = content()->anchoredPosition(), s = step(), view = viewSize();
    const kelp::Vector2 first = itemRect(0)->anchoredPosition();
    // True once less than one step of pooled rows is left above the viewport: with a step of 60, a
    // first row at -540 and an offset of 590 leave only 50.
    const bool backToFront = isVerticalList() ? first.y + contentPos.y < s.y : first.x + contentPos.x > -s.x;
    if (backToFront) return BackToFront();
    const kelp::Vector2 last = itemRect(m_items.size() - 1)->anchoredPosition();
    const bool frontToBack = isVerticalList() ? last.y + contentPos.y - m_itemSize.y > -view.y - s.y
                                              : last.x + contentPos.x + m_itemSize.x < view.x + s.x;
    if (frontToBack) FrontToBack();
}

void ScrollRectEx::BackToFront() {
    const std::optional<int> first = indexOf(m_items.front().get());
    if (!first || *first <= 0) return;
    // Indices run downwards because each item goes to the very front: at 3 per row and a first
    // index of 6, the last three items become 5, 4 and 3, and m_items stays sorted.
    for (int k = 1; k <= perRow(); ++k) {
        std::rotate(m_items.rbegin(), m_items.rbegin() + 1, m_items.rend());
        kelp::Quarl* item = m_items.front().get();
        const int index = *first - k;
        item->setName(std::to_string(index));
        item->rectTransform()->setAnchoredPosition(GetPosition(index));
        item->SetActive(true);
        m_onItemUpdate(item, index);
    }
}

void ScrollRectEx::FrontToBack() {
    const std::optional<int> last = indexOf(m_items.back().get());
    if (!last || *last >= m_count - 1) return;
    // A whole row moves even if the data ends inside it: at 3 per row, with last index 8 and 10
    // items, 9 is shown while Place hides 10 and 11.
    for (int k = 1; k <= perRow(); ++k) {
        std::rotate(m_items.begin(), m_items.begin() + 1, m_items.end());
        Place(m_items.back().get(), *last + k);
    }
}

void ScrollRectEx::Delete(int index) {
    DeleteGoOn();
    StopTask(kDeleteTask);
    StartTask(DeleteCor(index), kDeleteTask);
}

bool ScrollRectEx::DeleteStart(int index) {
    if (index < 0 || index >= m_count) return false;
    --m_count;
    if (m_items.empty()) return false;
    kelp::RectTransform* c = content();
    const int n = perRow();
    const kelp::Vector2 s = step(), view = viewSize(), contentPos = c->anchoredPosition();
    const kelp::Vector2 first = itemRect(0)->anchoredPosition();
    // The first item's position gives its row, which turns the data index into a pool slot: -540
    // at a step of 60 is row 9, so at 3 per row index 29 is slot 2.
    const int row = static_cast<int>(isVerticalList() ? std::floor(std::abs(first.y) / s.y) : std::floor(first.x / s.x));
    const int q = index - row * n;

    kelp::Vector2 correction;
    // m_count is already lowered, so these are the old and the new last place; if their rows
    // differ, the content is about to lose a row.
    const kelp::Vector2 a = GetPosition(m_count), b = GetPosition(m_count - 1);
    if (isVerticalList() && std::abs(a.y - b.y) > OFFSET) {
        // The shift brings the new last row to the viewport's bottom: view 300, items of 50, step
        // 60, going from 10 rows to 9 at offset 290 gives 50 + 480 - 300 - 290 = -60. The max
        // keeps the offset from dropping below 0.
        if (b.y + contentPos.y > -view.y)
            correction.y = std::max(m_itemSize.y - b.y - view.y - contentPos.y, -contentPos.y);
    } else if (!isVerticalList() && std::abs(a.x - b.x) > OFFSET) {
        if (view.x > b.x + contentPos.x)
            correction.x = std::min(-(b.x + m_itemSize.x - view.x) - contentPos.x, -contentPos.x);
    }
    if (q < 0 || q >= static_cast<int>(m_items.size())) return false;

    kelp::Quarl* deleted = m_items[q].get();
    deleted->SetActive(false);
    m_deleteDict.clear();
    // Runs from the back, because each item takes the name of the one before it; from the front,
    // one name would be passed down the whole pool.
    for (int j = static_cast<int>(m_items.size()) - 1; j > q; --j) {
        kelp::Quarl* item = m_items[j].get();
        const kelp::Quarl* before = m_items[j - 1].get();
        item->setName(before->name());
        const kelp::Vector2 from = item->rectTransform()->anchoredPosition();
        const kelp::Vector2 to = before->rectTransform()->anchoredPosition();
        m_deleteDict.emplace_back(item->rectTransform(), (to - from) / static_cast<float>(FRAME));
        const int shown = indexOf(item).value_or(m_count);
        if (shown < m_count) {
            item->SetActive(true);
            m_onItemUpdate(item, shown);
        } else {
            item->SetActive(false);
        }
    }
    if (correction.x * correction.x + correction.y * correction.y > 1)
        m_deleteDict.emplace_back(c, correction / static_cast<float>(FRAME));

    kelp::Ref<kelp::Quarl> moved = m_items[q];
    m_items.erase(m_items.begin() + q);
    m_items.push_back(moved);
    const kelp::Quarl* previous = m_items.size() > 1 ? m_items[m_items.size() - 2].get() : nullptr;
    const int next = previous ? indexOf(previous).value_or(m_count) + 1 : 0;
    if (previous) {
        const int at = previous->transform()->GetSiblingIndex();
        const int own = moved->transform()->GetSiblingIndex();
        // If the removed object stands before `previous`, taking it out shifts `previous` down by
        // one, so `at` is already the slot behind it.
        moved->transform()->SetSiblingIndex(own < at ? at : at + 1);
    }
    // Moved only now, since the loop above took its old position as the target of the item after
    // it.
    Place(moved.get(), next);

    // Scrolling stays off during the slide so that no drag mixes with the planned offsets; the
    // flags are saved for DeleteEnd.
    StopMovement();
    m_horizontal = horizontal();
    m_vertical = vertical();
    setHorizontal(false);
    setVertical(false);
    m_deleteFrame = 0;
    return true;
}

void ScrollRectEx::ApplyDeleteFrame() {
    for (auto& [rt, offset] : m_deleteDict)
        if (kelp::isAlive(rt)) rt->setAnchoredPosition(rt->anchoredPosition() + offset);
    ++m_deleteFrame;
}

void ScrollRectEx::DeleteEnd() {
    SetContentSize();
    m_deleteDict.clear();
    setHorizontal(m_horizontal);
    setVertical(m_vertical);
}

kelp::Task ScrollRectEx::DeleteCor(int index) {
    if (!DeleteStart(index)) co_return;
    while (true) {
        co_await kelp::EndOfFrame{};
        ApplyDeleteFrame();
        if (m_deleteFrame >= FRAME) break;
    }
    DeleteEnd();
}

void ScrollRectEx::DeleteGoOn() {
    // Removing the last pool item can leave nothing to slide while scrolling is still off, so the
    // task is checked as well as the list.
    if (m_deleteDict.empty() && !IsTaskRunning(kDeleteTask)) return;
    // Stopped first so that only the loop below adds frames: after frame 4 it applies the
    // remaining six shares, and the rows end where the animation would have put them.
    StopTask(kDeleteTask);
    while (m_deleteFrame < FRAME) ApplyDeleteFrame();
    DeleteEnd();
}

} // namespace Framework
