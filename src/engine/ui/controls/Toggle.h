// Toggle: a selectable with an on/off state flipped by clicks and submits; shows its checkmark
// graphic while on, raises onValueChanged with the new state, and obeys its ToggleGroup.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/controls/Selectable.h"

namespace kelp {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    KELP_OBJECT(Toggle, Selectable)
public:
    using ToggleEvent = Event<bool>;

    bool isOn() const noexcept { return m_isOn; }
    // Sets the state and raises onValueChanged when it changed (a group may keep it on).
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleEvent& onValueChanged() noexcept { return m_onValueChanged; }

    // Shown (enabled) exactly while on.
    Graphic* graphic() const;
    void setGraphic(Graphic* g);

    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEvent& e) override;
    void OnSubmit(EventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void showGraphic();
    bool m_isOn = false;
    ToggleEvent m_onValueChanged;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
};

} // namespace kelp
