// ImageEx, RawImageEx and SpriteRendererEx.
#include "asset/SpriteManager.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/UIEffectIns.h"
#include "widgets/GraphicLook.h"
#include "widgets/ImageEx.h"
#include "widgets/RawImageEx.h"
#include "widgets/SpriteRendererEx.h"

namespace Framework {

using OstraAsset::SpriteManager;

void ImageEx::Awake() {
    Image::Awake();
    // No other method here reads this flag, so setting it after Awake does not gray the image;
    // SetGray has to be called for that.
    if (m_grayColor) SetGray(true, 1);
    // The collider is optional and looked up once. Without one, Raycast falls back to the test of
    // Image.
    m_polygon = GetComponent<kelp::PolygonCollider>();
}

void ImageEx::OnDestroy() {
    Image::OnDestroy();
    m_path.Release(this);
}

void ImageEx::SetSprite(std::string res, bool setNativeSize) {
    // When Change returns false the request ends here: no load is started and setNativeSize is not
    // applied either. Change takes the string by move, which is why the load below reads the path
    // from m_path and not from res.
    if (!m_path.Change(this, std::move(res))) return;
    // The callback holds a Ref and tests it first, because the widget may have been destroyed by
    // the time the load reports back.
    kelp::Ref<ImageEx> self(this);
    SpriteManager::instance()->LoadSprite(this, m_path.m_res, [self, setNativeSize](kelp::Sprite* sprite) {
        if (!kelp::isAlive(self)) return;
        self->setSprite(sprite);
        // Has to follow setSprite, since the native size is that of the sprite now assigned.
        if (setNativeSize) self->SetNativeSize();
    });
}

void ImageEx::SetGray(bool enable, float power) { UIEffectIns::SetGray(this, enable, power); }
void ImageEx::SetColorHtml(std::string_view color) { GraphicLook::SetColorHtml(*this, color); }
void ImageEx::SetGradient(bool enabled, kelp::Color c1, kelp::Color c2) { GraphicLook::SetGradient(quarl(), enabled, c1, c2); }
void ImageEx::SetGradientHtml(bool enabled, std::string_view c1, std::string_view c2) {
    GraphicLook::SetGradientHtml(quarl(), enabled, c1, c2);
}
void ImageEx::SetAlpha(float alpha) { setColor(GraphicLook::WithAlpha(color(), alpha)); }

bool ImageEx::Raycast(kelp::Vector2 screenPoint, kelp::Camera* eventCamera) const {
    // A live collider replaces the test of Image completely; the two are not combined.
    if (!kelp::isAlive(m_polygon)) return Image::Raycast(screenPoint, eventCamera);
    kelp::Vector3 world;
    // The && matters: world is only tested against the polygon once the projection onto the
    // rectangle's plane has succeeded.
    return kelp::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), screenPoint, eventCamera, world) &&
           m_polygon->OverlapPoint(world);
}

void RawImageEx::Awake() {
    RawImage::Awake();
    if (m_grayColor) SetGray(true, 1);
}

void RawImageEx::OnDestroy() {
    RawImage::OnDestroy();
    m_path.Release(this);
}

void RawImageEx::SetTexture(std::string res, bool setNativeSize) {
    // Works as ImageEx::SetSprite does: a false result skips both the load and the resize, and the
    // callback checks that the widget is still alive.
    if (!m_path.Change(this, std::move(res))) return;
    kelp::Ref<RawImageEx> self(this);
    SpriteManager::instance()->LoadTexture(this, m_path.m_res, [self, setNativeSize](kelp::Texture* texture) {
        if (!kelp::isAlive(self)) return;
        self->setTexture(texture);
        if (setNativeSize) self->SetNativeSize();
    });
}

void RawImageEx::SetGray(bool enable, float power) { UIEffectIns::SetGray(this, enable, power); }
void RawImageEx::SetColorHtml(std::string_view color) { GraphicLook::SetColorHtml(*this, color); }
void RawImageEx::SetGradient(bool enabled, kelp::Color c1, kelp::Color c2) { GraphicLook::SetGradient(quarl(), enabled, c1, c2); }
void RawImageEx::SetGradientHtml(bool enabled, std::string_view c1, std::string_view c2) {
    GraphicLook::SetGradientHtml(quarl(), enabled, c1, c2);
}
void RawImageEx::SetAlpha(float alpha) { setColor(GraphicLook::WithAlpha(color(), alpha)); }

void SpriteRendererEx::Awake() { m_spriteRenderer = GetComponent<kelp::SpriteRenderer>(); }

void SpriteRendererEx::OnDestroy() { m_path.Release(this); }

// The second argument is ignored; no resize takes place for a sprite renderer.
void SpriteRendererEx::SetSprite(std::string res, bool) {
    if (!m_path.Change(this, std::move(res))) return;
    kelp::Ref<SpriteRendererEx> self(this);
    SpriteManager::instance()->LoadSprite(this, m_path.m_res, [self](kelp::Sprite* sprite) {
        // The renderer is a separate component that can be missing or go before this one, so both
        // are checked.
        if (kelp::isAlive(self) && kelp::isAlive(self->m_spriteRenderer)) self->m_spriteRenderer->setSprite(sprite);
    });
}

void SpriteRendererEx::SetAlpha(float alpha) {
    // Without a live renderer the call does nothing, and the alpha is not remembered for later.
    if (kelp::isAlive(m_spriteRenderer)) m_spriteRenderer->color = GraphicLook::WithAlpha(m_spriteRenderer->color, alpha);
}

} // namespace Framework
