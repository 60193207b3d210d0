// LoopTiled: an endless strip of ImageEx tiles (bottom to top) moved at m_speed on real time.
// While moving down, the bottom tile that has passed the strip's first-laid-out bottom edge is
// moved on top and refilled with the next number (one tile per frame); other directions only move.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "widgets/ImageEx.h"
#include "widgets/ItemCallback.h"

namespace Framework {

class LoopTiled : public kelp::Behaviour {
    KELP_OBJECT(LoopTiled, kelp::Behaviour)
public:
    bool isPlaying() const noexcept { return m_play; }
    void setPlaying(bool on) { m_play = on; }
    void Init();
    void Pause() { m_play = false; }
    void PlayTrue() { Play(true); }
    void PlayFalse() { Play(false); }
    // Moves from now; `rePlay` lays the strip out again first.
    void Play(bool rePlay);

    bool m_play = false;
    kelp::Vector2 m_speed;
    float m_intervalTime = 0;
    std::vector<kelp::Ref<ImageEx>> m_tileds;
    ItemCallback m_onItemUpdate;

protected:
    void Start() override { Init(); }
    void LateUpdate() override;

private:
    void Recycle();
    bool m_init = false;
    double m_lastTime = 0;
    double m_time = 0;
    double m_timeDelta = 0;
    kelp::Ref<kelp::RectTransform> m_rectTransform;
    kelp::Rect m_rect;
};

} // namespace Framework
