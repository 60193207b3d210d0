/*
 * One ring walk, forEachCell, yields each cell's number and position, and both layout paths use
 * it: Adapter moves existing cells with a stretched vertical gap, while CloneAndLayout creates
 * them with the plain one. Since numbers and names come from the same walk, a cell built by one is
 * found by the other.
 */
#include "input/MapEditor.h"

#include <memory>

#include "engine/asset/Template.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "shell/Lua.h"
#include "ui/UIReference.h"

template <class F>
void MapEditor::forEachCell(float gap, F&& place) const {
    const int n = m_cellY;
    // S and W span from the centre of the first cell to the centre of the last, hence the one cell
    // size taken off. The defaults with gap 12 give S = 980 and W = 700, so cell 1 is centred at
    // (-350, -490).
    const float S = n * m_cellH + (n - 1) * gap - m_cellH;
    const float W = m_cellX * m_cellW + (m_cellX - 1) * m_spaceX - m_cellW;
    const float stepY = gap + m_cellH, stepX = m_cellW + m_spaceX;
    int k = 1;
    for (int i = 0; i < n; ++i) place(k++, kelp::Vector3{-W / 2, -S / 2 + stepY * i, 0});
    // The corners belong to the columns, so the rows add only the cells between them. With 8 by 6
    // cells the left column is 1 to 8, the top row 9 to 12, the right column 13 to 20 and the
    // bottom row 21 to 24.
    for (int j = 1; j <= m_cellX - 2; ++j) place(k++, kelp::Vector3{-W / 2 + stepX * j, S / 2, 0});
    for (int i = 0; i < n; ++i) place(k++, kelp::Vector3{W / 2, S / 2 - stepY * i, 0});
    for (int j = 1; j <= m_cellX - 2; ++j) place(k++, kelp::Vector3{W / 2 - stepX * j, -S / 2, 0});
}

void MapEditor::LateUpdate() {
    if (!m_start) return;
    if (++m_timeCnt > 3) {
        m_start = false;
        Adapter();
    }
}

void MapEditor::Adapter() {
    auto* parent = transform()->parent() ? dynamic_cast<kelp::RectTransform*>(transform()->parent()) : nullptr;
    const int n = m_cellY;
    // Two cells are the minimum because the gap is divided by n - 1 below.
    if (!parent || n < 2) return;
    const float H = parent->rect().height;
    const float T = n * m_cellH + (n - 1) * m_spaceY;
    if (!(H > T)) return;
    // m_adapter scales how much of the spare height is used. With the default sizes T is 1108; for
    // a parent height of 1528, m_adapter 1 gives gap 72, 0.5 gives 42, and 0 gives back m_spaceY,
    // 12.
    const float gap = (T + (H - T) * m_adapter - n * m_cellH) / (n - 1);
    forEachCell(gap, [this](int k, kelp::Vector3 p) {
        if (kelp::Transform* cell = transform()->Find(m_preName + std::to_string(k))) cell->setLocalPosition(p);
    });
    // Sent only after a layout was applied; the early returns above skip it.
    if (Lua::hasInstance()) Lua::instance()->OnEvent({kelp::lua::Value(std::string("MapAdapterFinish"))});
}

void MapEditor::CloneAndLayout() {
    auto* reference = GetComponent<Framework::UI::UIReference>();
    if (reference) reference->m_data.clear();
    if (!kelp::isAlive(go)) return;
    go->SetActive(false);
    // Runs from the last child down, since destroying one shortens the list. The template may
    // itself be a child and must survive, as it is copied below.
    for (int i = transform()->childCount(); i-- > 0;) {
        kelp::Transform* child = transform()->GetChild(i);
        if (child != go->transform()) kelp::DestroyImmediate(child->quarl());
    }
    int leftCells = 0;
    forEachCell(m_spaceY, [&](int k, kelp::Vector3 p) {
        kelp::Ref<kelp::Quarl> cell = kelp::Template::Instantiate(*go, transform());
        cell->setName(m_preName + std::to_string(k));
        cell->SetActive(true);
        cell->transform()->setLocalScale(kelp::Vector3::one());
        cell->transform()->setLocalPosition(p);
        // Moves the left column to the front of the sibling list in ascending order, ahead of the
        // template and the other cells.
        if (k <= m_cellY) cell->transform()->SetSiblingIndex(leftCells++);
        if (reference) {
            auto entry = std::make_shared<Framework::UI::ReferenceComponent>();
            entry->SetTarget(cell.get());
            if (auto* own = cell->GetComponent<Framework::UI::UIReference>()) entry->AddObj(own);
            // Entries are added in ring order, so cell k is at index k - 1.
            reference->m_data.push_back(std::move(entry));
        }
    });
}
