/*
 * Lays tiles out in a column, moves the strip that carries them and brings the bottom tile back on
 * top. Init places and fills the tiles; LateUpdate then shifts the strip by elapsed real time and,
 * for a negative vertical speed, calls Recycle. The running number of a tile lives in its object's
 * name: Init writes it, and Recycle reads the top tile's name to get the next one.
 */
#include "widgets/LoopTiled.h"

#include <charconv>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Quarl.h"

namespace Framework {

void LoopTiled::Init() {
    // The first call records the strip's resting place, and later calls put it back there.
    // Numbering restarts at 0 in the list's current order, which Recycle may have rotated.
    if (!m_init) {
        m_rectTransform = quarl()->rectTransform();
        const kelp::Vector2 at = m_rectTransform->anchoredPosition(), size = m_rectTransform->sizeDelta();
        m_rect = {at.x, at.y, size.x, size.y};
        m_init = true;
    } else {
        m_rectTransform->setAnchoredPosition({m_rect.x, m_rect.y});
    }
    const float stripHeight = m_rectTransform->rect().height;
    float x = 0, y = 0;
    for (size_t i = 0; i < m_tileds.size(); ++i) {
        if (!kelp::isAlive(m_tileds[i])) continue;
        kelp::RectTransform* tile = m_tileds[i]->rectTransform();
        const float h = tile->rect().height;
        if (i == 0) {
            x = tile->anchoredPosition().x;
            // With a strip 300 high and tiles of 100, the centres come out at -100, 0 and 100, so
            // the first tile starts at the strip's bottom edge.
            y = (h - stripHeight) / 2;
        } else {
            y += h;
        }
        tile->setAnchoredPosition({x, y});
        m_tileds[i]->quarl()->setName(std::to_string(i));
        m_onItemUpdate(m_tileds[i]->quarl(), static_cast<int>(i));
    }
}

void LoopTiled::Play(bool rePlay) {
    m_play = true;
    // Restarts the clock, so that time spent paused does not turn into one large step.
    m_lastTime = kelp::Time::realtimeSinceStartup();
    if (rePlay) Init();
}

void LoopTiled::LateUpdate() {
    if (!m_init || !m_play) return;
    const double t = kelp::Time::realtimeSinceStartup();
    m_time = t;
    m_timeDelta = t - m_lastTime;
    // A step covers the whole time since the last one, so the interval changes smoothness and not
    // speed: at -50 per second, 0.12 s gives -6.
    if (m_timeDelta >= m_intervalTime) {
        m_lastTime = t;
        const float dt = static_cast<float>(m_timeDelta);
        m_rectTransform->setAnchoredPosition(m_rectTransform->anchoredPosition() + kelp::Vector2{m_speed.x * dt, m_speed.y * dt});
    }
    if (m_speed.y < 0) Recycle();
}

void LoopTiled::Recycle() {
    if (m_tileds.size() < 2 || !kelp::isAlive(m_tileds.front()) || !kelp::isAlive(m_tileds.back())) return;
    kelp::RectTransform* first = m_tileds.front()->rectTransform();
    kelp::RectTransform* last = m_tileds.back()->rectTransform();
    const float top = m_rectTransform->anchoredPosition().y + first->anchoredPosition().y + first->rect().height / 2;
    // With a resting y of 0, a height of 300 and the first tile 100 high at -100, the tile's top
    // is at -50 plus the strip's y, so it is recycled once the strip has moved down by 100.
    if (top > m_rect.y - m_rect.height / 2) return;
    first->setAnchoredPosition({first->anchoredPosition().x, last->anchoredPosition().y + first->rect().height});
    const std::string& name = m_tileds.back()->quarl()->name();
    // Stays 0 if the name does not start with a number, so renaming tiles from outside breaks the
    // count.
    int number = 0;
    std::from_chars(name.data(), name.data() + name.size(), number);
    // This copy keeps hold of the tile while erase drops it from the front of the list.
    kelp::Ref<ImageEx> moved = m_tileds.front();
    m_tileds.erase(m_tileds.begin());
    m_tileds.push_back(moved);
    moved->quarl()->setName(std::to_string(number + 1));
    m_onItemUpdate(moved->quarl(), number + 1);
}

} // namespace Framework
