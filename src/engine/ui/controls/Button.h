// Button: a selectable that raises onClick when it is clicked or submitted while interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/controls/Selectable.h"

namespace kelp {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    KELP_OBJECT(Button, Selectable)
public:
    using ButtonClickedEvent = Event<>;

    ButtonClickedEvent& onClick() noexcept { return m_onClick; }

    void OnPointerClick(PointerEvent& e) override;
    void OnSubmit(EventData& e) override;

private:
    void Press();
    ButtonClickedEvent m_onClick;
};

} // namespace kelp
