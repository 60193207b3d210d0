// Slider: a selectable value between minValue and maxValue, shown by a fill rectangle stretched
// from the start and a handle placed at the value (both by their anchors in their parents), and
// set by pressing or dragging along its direction. onValueChanged gets every new value.
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"

namespace kelp {

class Camera;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    KELP_OBJECT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    using SliderEvent = Event<float>;

    float minValue() const noexcept { return m_minValue; }
    void setMinValue(float v);
    float maxValue() const noexcept { return m_maxValue; }
    void setMaxValue(float v);
    bool wholeNumbers() const noexcept { return m_wholeNumbers; }
    void setWholeNumbers(bool on);
    float value() const noexcept { return m_value; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changed.
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float v);
    Direction direction() const noexcept { return m_direction; }
    void setDirection(Direction d);
    SliderEvent& onValueChanged() noexcept { return m_onValueChanged; }

    RectTransform* fillRect() const;
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const;
    void setHandleRect(RectTransform* r);

    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnInitializePotentialDrag(PointerEvent& e) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float clampValue(float v) const;
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    bool mayDrag(const PointerEvent& e) const;
    void updateDrag(const PointerEvent& e, Camera* camera);
    void updateVisuals();

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Direction m_direction = Direction::LeftToRight;
    SliderEvent m_onValueChanged;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    Vector2 m_offset;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(Slider::Direction, "Slider.Direction", "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

} // namespace kelp
