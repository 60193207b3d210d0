// ParticleSystem: a list of live particles (position, velocity, size, colour, lifetime) in world
// space, emitted at a steady rate from the object's position and moved each frame by their
// velocity. Its ParticleSystemRenderer draws them.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace kelp {

class ParticleSystemRenderer;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1;
    Color32 color{255, 255, 255, 255};
    float remainingLifetime = 1;
    float startLifetime = 1;
};

class ParticleSystem : public Behaviour {
    KELP_OBJECT(ParticleSystem, Behaviour)
public:
    float startLifetime = 5;
    float startSpeed = 1;            // along the object's up direction
    float startSize = 1;
    Color startColor = Color::white();
    float emissionRate = 10;         // particles per second while playing
    int maxParticles = 1000;
    bool loop = true;
    bool playOnAwake = true;
    float duration = 5;              // seconds of emission when not looping

    void Play();
    void Stop();                     // stops emitting; live particles run out
    void Clear();
    bool isPlaying() const noexcept { return m_playing; }
    // Adds particles at once (up to maxParticles).
    void Emit(int count);
    // Advances emission and particles by dt seconds.
    void Simulate(float dt);

    int particleCount() const noexcept { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const noexcept { return m_particles; }
    void SetParticles(std::vector<Particle> particles);

    // The renderer on the same object (added on awake when missing).
    ParticleSystemRenderer* renderer() const;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_emitCarry = 0;
};

} // namespace kelp
