// ShakeTransform: shakes its object's local position with smooth noise whose strength (trauma,
// 0..1) decays over game time. ShakePosition starts a shake (trauma + 1, clamped) when none runs;
// each frame update of a running shake sets the local x and y to the largest offsets times noise
// in -1..1 times trauma ^ traumaExponent (z stays), then lowers trauma by recoverySpeed per second
// until it reaches 0 and the shake stops. The space key starts one too. Sits on the UI camera
// (LuaHelper.ShakeTransform).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

class ShakeTransform : public kelp::Behaviour {
    KELP_OBJECT(ShakeTransform, kelp::Behaviour)
public:
    void ShakePosition();
    // trauma := clamp(trauma + stress, 0, 1).
    void InduceStress(float stress);
    // One step of the position shake.
    void ShakePositionOnce();
    // One step of a rotation shake: local Euler angles from the noise times trauma (not its
    // power); lowers trauma the same way and leaves `start` alone.
    void ShakeRotate();

    kelp::Vector3 maximumTranslationShake{0.5f, 0.5f, 0.5f};
    kelp::Vector3 maximumAngularShake{2, 2, 2};
    float frequency = 25;
    float recoverySpeed = 1.5f;
    float traumaExponent = 2;
    float seed = 0;
    float trauma = 0;
    bool start = false;

protected:
    void Awake() override;
    void Update() override;

private:
    // 2 * noise(seed + row, time * frequency) - 1.
    float noise(float row) const;
    void recover();
};
