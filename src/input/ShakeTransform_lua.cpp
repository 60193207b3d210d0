// Script binding of ShakeTransform: its tuning fields and the shake steps.
#include "engine/lua/Binding.h"
#include "engine/scene/Quarl.h"
#include "input/Input_lua.h"
#include "input/ShakeTransform.h"

void BindShakeTransform(kelp::lua::State& state) {
    using S = ShakeTransform;
    kelp::lua::Class<S>(state, "ShakeTransform", "Shakes its object's local position with decaying noise (on the UI camera).")
        .method<&S::ShakePosition>("ShakePosition", "Starts a position shake unless one runs.")
        .method<&S::InduceStress>("InduceStress", "InduceStress(stress): adds to the trauma, clamped to 0..1.")
        .method<&S::ShakeRotate>("ShakeRotate", "One step of a rotation shake.")
        .field<&S::maximumTranslationShake>("maximumTranslationShake", "Largest offset per axis.")
        .field<&S::maximumAngularShake>("maximumAngularShake", "Largest rotation per axis, in degrees.")
        .field<&S::frequency>("frequency", "Noise coordinate per second.")
        .field<&S::recoverySpeed>("recoverySpeed", "Trauma lost per second.")
        .field<&S::traumaExponent>("traumaExponent", "The offset scales with trauma raised to this power.")
        .field<&S::trauma>("trauma", "Current strength, 0..1.")
        .field<&S::start>("start", "A position shake is running.");
}
