// Script binding of ParticleSystem (Engine.ParticleSystem).
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/render/scene/RenderScene_lua.h"

namespace kelp::lua {

// Scripts read and write the emission settings as data members, so no setter of ParticleSystem
// runs or checks a value on the way in. Starting, stopping, clearing and stepping go through the
// methods instead.
void BindParticleSystem(State& state) {
    using P = ParticleSystem;
    // The quoted names are what scripts use: changing one breaks those scripts although the C++
    // still compiles. isPlaying and particleCount are registered readonly, so a script influences
    // them through calls such as Play, Stop and Clear rather than by assignment.
    Class<P>(state, "Engine.ParticleSystem", "Particles emitted at a steady rate from the object's position.")
        .field<&P::startLifetime>("startLifetime", "Seconds a particle lives.")
        .field<&P::startSpeed>("startSpeed", "Speed along the object's up direction.")
        .field<&P::startSize>("startSize", "Size of a new particle.")
        .field<&P::startColor>("startColor", "Colour of a new particle.")
        .field<&P::emissionRate>("emissionRate", "Particles per second while playing.")
        .field<&P::maxParticles>("maxParticles", "Most live particles.")
        .field<&P::loop>("loop", "Emits for ever (else for duration seconds).")
        .field<&P::playOnAwake>("playOnAwake", "Starts playing when it wakes.")
        .field<&P::duration>("duration", "Seconds of emission when not looping.")
        .method<&P::Play>("Play", "Starts emitting.")
        .method<&P::Stop>("Stop", "Stops emitting; live particles run out.")
        .method<&P::Clear>("Clear", "Removes every particle.")
        .method<&P::Emit>("Emit", "Adds that many particles at once.")
        .method<&P::Simulate>("Simulate", "Advances by dt seconds.")
        .readonly<&P::isPlaying>("isPlaying", "Whether it emits.")
        .readonly<&P::particleCount>("particleCount", "Number of live particles.");
}

} // namespace kelp::lua
