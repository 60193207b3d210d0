// RawImageEx: the raw image of windows: a texture by path through the sprite manager (one path
// held at a time), gray, HTML colours and the gradient effect.
#pragma once

#include <string>

#include "engine/ui/RawImage.h"
#include "widgets/HeldPath.h"

namespace Framework {

class RawImageEx : public kelp::RawImage {
    KELP_OBJECT(RawImageEx, kelp::RawImage)
public:
    void SetTexture(std::string res, bool setNativeSize);
    void SetSprite(std::string res, bool setNativeSize) { SetTexture(std::move(res), setNativeSize); }
    void SetGray(bool enable, float power);
    void SetColorHtml(std::string_view color);
    void SetGradient(bool enabled, kelp::Color color1, kelp::Color color2);
    void SetGradientHtml(bool enabled, std::string_view color1, std::string_view color2);
    void SetAlpha(float alpha);
    const std::string& res() const noexcept { return m_path.m_res; }

    bool m_grayColor = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    HeldPath m_path;
};

} // namespace Framework
