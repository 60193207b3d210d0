// ImageEx: the image of windows: a sprite by path through the sprite manager (one path held at a
// time), gray, HTML colours, the gradient effect, and a polygon hit area when the object has a
// PolygonCollider.
#pragma once

#include <string>

#include "engine/render/scene/PolygonCollider.h"
#include "engine/ui/Image.h"
#include "widgets/HeldPath.h"

namespace Framework {

class ImageEx : public kelp::Image {
    KELP_OBJECT(ImageEx, kelp::Image)
public:
    void SetSprite(std::string res, bool setNativeSize);
    void SetGray(bool enable, float power);
    void SetColorHtml(std::string_view color);
    void SetGradient(bool enabled, kelp::Color color1, kelp::Color color2);
    void SetGradientHtml(bool enabled, std::string_view color1, std::string_view color2);
    void SetAlpha(float alpha);
    // Inside the polygon, when there is a collider; else the image's own test.
    bool Raycast(kelp::Vector2 screenPoint, kelp::Camera* eventCamera) const override;
    const std::string& res() const noexcept { return m_path.m_res; }

    bool m_grayColor = false;
    kelp::Ref<kelp::PolygonCollider> m_polygon;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    HeldPath m_path;
};

} // namespace Framework
