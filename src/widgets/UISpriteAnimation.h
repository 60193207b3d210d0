// UISpriteAnimation: plays a sprite sequence on an image at m_fps frames per second of game time,
// at most one frame per update; a non-looping play ends by hiding the image and running its
// callback. Not script-visible.
#pragma once

#include <functional>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

class UISpriteAnimation : public kelp::Behaviour {
    KELP_OBJECT(UISpriteAnimation, kelp::Behaviour)
public:
    void Play(std::function<void()> act);
    void Exe() { Play({}); }
    void ResetImage();
    bool active() const noexcept { return m_active; }
    int current() const noexcept { return m_cur; }

    int m_fps = 5;
    bool m_loop = false;
    bool m_snap = true;
    bool m_restart = false;
    kelp::Ref<kelp::Image> m_image;
    std::vector<kelp::Ref<kelp::Sprite>> m_sprites;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void show(int frame);
    bool m_active = false;
    float m_delta = 0;
    int m_count = 0;
    int m_cur = 0;
    std::function<void()> m_callback;
};
