/*
 * Runs a particle simulation on the CPU: Awake makes sure a renderer exists and may start
 * playback, then Update passes the frame time to Simulate. Simulate moves and expires the live
 * particles first and emits afterwards, so new ones start unmoved at the origin with a full
 * lifetime.
 */
#include "engine/render/scene/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/scene/Quarl.h"

namespace kelp {

void ParticleSystem::Awake() {
    if (quarl() && !renderer()) quarl()->AddComponent<ParticleSystemRenderer>();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return quarl() ? quarl()->GetComponent<ParticleSystemRenderer>() : nullptr;
}

void ParticleSystem::Play() {
    m_playing = true;
    // Restarts the duration clock and drops any fractional particle, but leaves live particles
    // alone.
    m_time = 0;
    m_emitCarry = 0;
}

void ParticleSystem::Stop() { m_playing = false; }
void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
    m_particles = std::move(particles);
    // A negative maxParticles counts as 0 and empties the list.
    if (static_cast<int>(m_particles.size()) > maxParticles) m_particles.resize(static_cast<size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Vector3 origin = t ? t->position() : Vector3{};
    const Vector3 up = t ? t->rotation() * Vector3{0, 1, 0} : Vector3{0, 1, 0};
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = up * startSpeed;
        p.size = startSize;
        p.color = Color32::from(startColor);
        p.remainingLifetime = p.startLifetime = startLifetime;
        m_particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : m_particles) {
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!m_playing) return;
    m_time += dt;
    // Ends emission only; particles were already advanced above and keep running out on later
    // calls.
    if (!loop && m_time > duration) {
        m_playing = false;
        return;
    }
    // Carries the fraction between frames so low rates still emit: 10 per second at dt 0.25 gives
    // 2.5, so 2 now and 3 next time.
    m_emitCarry += emissionRate * dt;
    const int n = static_cast<int>(m_emitCarry);
    m_emitCarry -= static_cast<float>(n);
    Emit(n);
}

} // namespace kelp
