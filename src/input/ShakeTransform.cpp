#include "input/ShakeTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Noise.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

void ShakeTransform::Awake() { seed = kelp::Time::random().value(); }

void ShakeTransform::Update() {
    if (kelp::Input::GetKeyDown(kelp::KeyCode::Space)) ShakePosition();
    if (start) ShakePositionOnce();
}

void ShakeTransform::ShakePosition() {
    if (start) return;
    InduceStress(1);
    start = true;
}

void ShakeTransform::InduceStress(float stress) { trauma = std::clamp(trauma + stress, 0.f, 1.f); }

float ShakeTransform::noise(float row) const {
    return 2 * kelp::Noise::Perlin(seed + row, static_cast<float>(kelp::Time::time()) * frequency) - 1;
}

void ShakeTransform::recover() {
    trauma = std::clamp(trauma - recoverySpeed * kelp::Time::deltaTime(), 0.f, 1.f);
}

void ShakeTransform::ShakePositionOnce() {
    const float s = std::pow(trauma, traumaExponent);
    const float z = transform()->localPosition().z;
    transform()->setLocalPosition({maximumTranslationShake.x * noise(0) * s, maximumTranslationShake.y * noise(1) * s, z});
    recover();
    if (trauma <= 0) start = false;
}

void ShakeTransform::ShakeRotate() {
    transform()->setLocalEulerAngles({maximumAngularShake.x * noise(3) * trauma, maximumAngularShake.y * noise(4) * trauma,
                                      maximumAngularShake.z * noise(5) * trauma});
    recover();
}
