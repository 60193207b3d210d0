// MapEditor: lays out the cells of a board map as a ring around a rectangle: 2·m_cellY +
// 2·(m_cellX − 2) cells, numbered from 1 clockwise from the bottom-left corner (left column up,
// top row right, right column down, bottom row left), each the direct child named m_preName
// followed by its number. Four late updates after its first frame it stretches the vertical
// gaps to the parent's height (Adapter) and tells the scripts "MapAdapterFinish" through the Lua
// host's OnEvent. CloneAndLayout builds the ring from the template `go` (an editing step).
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

class MapEditor : public kelp::Behaviour {
    KELP_OBJECT(MapEditor, kelp::Behaviour)
public:
    // Spreads the ring's side columns over the parent's height; nothing when the parent is not
    // taller than the column, or with fewer than 2 cells per column. Missing cells are skipped.
    void Adapter();
    void CloneAndLayout();

    int m_cellY = 8;
    float m_cellH = 128;
    float m_spaceY = 12;
    int m_cellX = 6;
    float m_cellW = 128;
    float m_spaceX = 12;
    std::string m_preName;
    float m_adapter = 1;
    kelp::Ref<kelp::Quarl> go;
    bool m_start = false;
    int m_timeCnt = 0;

protected:
    void Start() override { m_start = true; }
    void LateUpdate() override;

private:
    // Calls place(number, local position) for every cell of the ring, vertical gap `gap`.
    template <class F> void forEachCell(float gap, F&& place) const;
};
