// Splash: the start-up picture. Shows its target on creation and removes its own object after
// m_delay seconds; a later clean-up task ends with the object.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"

namespace Framework {

class Splash : public kelp::Behaviour {
    KELP_OBJECT(Splash, kelp::Behaviour)
public:
    float delay() const { return m_delay; }
    void setDelay(float v) { m_delay = v; }
    kelp::Quarl* target() const { return m_target.get(); }
    void setTarget(kelp::Ref<kelp::Quarl> v) { m_target = std::move(v); }

    void Awake() override;
    void Start() override;

private:
    kelp::Task CleanUp();

    float m_delay = 1.0f;
    kelp::Ref<kelp::Quarl> m_target;
};

} // namespace Framework
