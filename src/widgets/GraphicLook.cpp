/*
 * Stateless colour helpers: those given a graphic or an object write to it directly and skip a
 * missing Gradient, while WithAlpha returns a changed copy for the caller to apply.
 */
#include "widgets/GraphicLook.h"

#include "engine/scene/Quarl.h"
#include "engine/text/HtmlColor.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Graphic.h"

namespace Framework::GraphicLook {

void SetColorHtml(kelp::Graphic& graphic, std::string_view color) {
    kelp::Color32 c;
    if (kelp::ParseHtmlColor(color, c)) graphic.setColor(c.toColor());
}

kelp::Color WithAlpha(kelp::Color color, float alpha) {
    color.a = alpha;
    return color;
}

void SetGradient(kelp::Quarl* quarl, bool enabled, kelp::Color color1, kelp::Color color2) {
    auto* gradient = quarl ? quarl->GetComponent<kelp::Gradient>() : nullptr;
    if (!gradient) return;
    gradient->setEnabled(enabled);
    // Switching the effect off leaves its stored colours alone.
    if (!enabled) return;
    gradient->setColor1(color1);
    gradient->setColor2(color2);
}

void SetGradientHtml(kelp::Quarl* quarl, bool enabled, std::string_view color1, std::string_view color2) {
    auto* gradient = quarl ? quarl->GetComponent<kelp::Gradient>() : nullptr;
    if (!gradient) return;
    gradient->setEnabled(enabled);
    kelp::Color32 c1, c2;
    // Both texts are parsed before either colour is written, so one bad text keeps both old
    // colours, though the enabled state has already been applied.
    if (!enabled || !kelp::ParseHtmlColor(color1, c1) || !kelp::ParseHtmlColor(color2, c2)) return;
    gradient->setColor1(c1.toColor());
    gradient->setColor2(c2.toColor());
}

} // namespace Framework::GraphicLook
