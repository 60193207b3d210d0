// Selectable: the base of interactive controls: the interactable flag, the pointer and selection
// state, and the colour-tint transition of a target graphic (the graphic's colour at the time it
// was set, times the tint of the state).
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventHandlers.h"

namespace kelp {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    KELP_OBJECT(Selectable, Behaviour)
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const noexcept { return m_interactable; }
    void setInteractable(bool on);
    // Interactable, active and enabled.
    bool IsInteractable() const;

    Transition transition() const noexcept { return m_transition; }
    void setTransition(Transition t);
    const ColorBlock& colors() const noexcept { return m_colors; }
    void setColors(const ColorBlock& c);
    // The graphic tinted by the state; defaults to a graphic on the same object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const noexcept { return m_pointerInside; }
    bool isPointerDown() const noexcept { return m_pointerDown; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;
    void OnSelect(EventData& e) override;
    void OnDeselect(EventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Applies the transition of the current state.
    void UpdateState();

private:
    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    Color m_baseColor = Color::white();
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(Selectable::Transition, "Selectable.Transition", "None", "ColorTint");

} // namespace kelp
