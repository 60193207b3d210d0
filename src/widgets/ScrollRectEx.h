// ScrollRectEx: a scroll view that shows a list of any length with a fixed pool of item objects:
// the rows (columns) that fill the viewport plus four, n items each, moved one row per value-
// changed event and refilled through onItemUpdate with their data index (also their object's
// name). The template is the content's first child. Lists shorter than the viewport stay at
// their start (the scroll offset is never negative).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/controls/ScrollView.h"
#include "widgets/ItemCallback.h"

namespace Framework {

class ScrollRectEx : public kelp::ScrollView {
    KELP_OBJECT(ScrollRectEx, kelp::ScrollView)
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };
    static constexpr int COUNT = 2;
    static constexpr int FRAME = 10;
    static constexpr float OFFSET = 1.0f;
    static constexpr const char* kDeleteTask = "DeleteCor";

    int Count() const noexcept { return m_count; }
    int GroupCnt() const noexcept { return m_groupCount; }
    bool bottom() const;
    bool IsContenOut(int n) const;
    kelp::Vector2 GetLocation(int index) const;
    // Item position of `index`: its top-left corner relative to the content's top-left corner.
    kelp::Vector2 GetPosition(int index) const;

    void Init(int count);
    void UpdateTo(int count, kelp::Vector2 position, int index);
    void UpdateTo(int count, int index) { UpdateTo(count, {}, index); }
    void UpdateTo(int count) { UpdateTo(count, {}, -1); }
    void UpdateAll(int count);
    void UpdateOne(int index);
    void Delete(int index);
    void SetContentAnchor();
    void Location();
    // Completes a running delete animation at once.
    void DeleteGoOn();
    bool deleting() const { return IsTaskRunning(kDeleteTask); }

    void TestInit() { Init(61); }
    void TestDelete() { Delete(56); }
    void TestFirst() { UpdateTo(m_count, 0); }
    void TestFirst1() { UpdateTo(m_count, 1); }
    void TestFirst2() { UpdateTo(m_count, 2); }
    void TestFirst3() { UpdateTo(m_count, 3); }
    void TestFirst_100() { UpdateTo(m_count, {0, 100}, 0); }
    void TestFirst3_100() { UpdateTo(m_count, {0, 100}, 3); }
    void TestTop() { UpdateTo(m_count, m_count - 1); }

    const std::vector<kelp::Ref<kelp::Quarl>>& items() const noexcept { return m_items; }

    Direction m_direction = Direction::Vertical;
    kelp::Vector2 m_spacing;
    int m_columnOrRow = 1;
    ItemCallback m_onItemUpdate;
    bool m_centerShow = false;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool isVerticalList() const noexcept { return m_direction == Direction::Vertical; }
    kelp::Vector2 step() const { return {m_itemSize.x + m_spacing.x, m_itemSize.y + m_spacing.y}; }
    kelp::Vector2 viewSize() const;
    kelp::RectTransform* itemRect(size_t i) const { return m_items[i]->rectTransform(); }
    kelp::RectTransform* templateRect() const;
    void InitOnce();
    void SetGroupCount();
    void InitTemplate();
    void SetContentSize();
    void Place(kelp::Quarl* item, int index);
    void PlaceFrom(int first);
    void OnValueChanged(kelp::Vector2);
    void BackToFront();
    void FrontToBack();
    kelp::Task DeleteCor(int index);
    bool DeleteStart(int index);
    void ApplyDeleteFrame();
    void DeleteEnd();
    int perRow() const noexcept { return m_columnOrRow < 1 ? 1 : m_columnOrRow; }

    kelp::Vector2 m_groupSize{1, 1};
    kelp::Vector2 m_contentRect;
    std::vector<kelp::Ref<kelp::Quarl>> m_items;
    kelp::Vector2 m_itemSize{1, 1};
    int m_groupCount = 0;
    bool m_initComplete = false;
    int m_count = 0;
    bool m_onValueChangedEnable = true;
    int m_deleteFrame = 0;
    std::vector<std::pair<kelp::Ref<kelp::RectTransform>, kelp::Vector2>> m_deleteDict;
    bool m_horizontal = false;
    bool m_vertical = false;
};

} // namespace Framework

namespace kelp {
KELP_ENUM_NAMES(Framework::ScrollRectEx::Direction, "ScrollRectEx.Direction", "Horizontal", "Vertical");
} // namespace kelp
