// Ease: the easing curves of tweens, each mapping progress 0..1 to an eased 0..1 (the Back and
// Elastic curves overshoot in between). The default is OutQuad: fast start, soft landing.
#pragma once

#include <string_view>

namespace kelp {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for `t` (clamped to 0..1); every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
// "Linear", "OutQuad", ...; false for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);

} // namespace kelp
