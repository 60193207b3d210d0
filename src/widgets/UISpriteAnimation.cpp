#include "widgets/UISpriteAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/Quarl.h"

void UISpriteAnimation::Start() {
    if (m_loop) Exe();
}

void UISpriteAnimation::OnEnable() {
    if (m_restart) Exe();
}

void UISpriteAnimation::Play(std::function<void()> act) {
    ResetImage();
    m_callback = std::move(act);
    if (m_sprites.empty()) return;
    m_active = true;
    m_count = static_cast<int>(m_sprites.size());
    if (kelp::isAlive(m_image)) m_image->quarl()->SetActive(true);
}

void UISpriteAnimation::ResetImage() {
    m_active = false;
    m_cur = 0;
    if (!m_sprites.empty()) show(0);
}

void UISpriteAnimation::show(int frame) {
    if (!kelp::isAlive(m_image)) return;
    m_image->setSprite(m_sprites[frame]);
    if (m_snap) m_image->SetNativeSize();
}

void UISpriteAnimation::Update() {
    if (!m_active || m_count < 2 || m_fps < 1) return;
    m_delta += kelp::Time::deltaTime();
    const float period = 1.f / m_fps;
    if (m_delta <= period) return;
    m_delta -= period;
    if (++m_cur >= m_count) {
        m_cur = 0;
        m_active = m_loop;
    }
    if (m_active) return show(m_cur);
    if (kelp::isAlive(m_image)) m_image->quarl()->SetActive(false);
    if (m_callback) m_callback();
}
