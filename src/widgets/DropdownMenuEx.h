// DropdownMenuEx: a dropdown menu of a header button, a mask that closes it and the ToggleEx items
// under m_toggles. Choosing an item closes the menu, copies the item's first TextEx into the
// caption and raises onClick with the item's index.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"
#include "widgets/ButtonEx.h"
#include "widgets/TextEx.h"
#include "widgets/ToggleEx.h"
#include "widgets/UIPenetrateEvent.h"

namespace Framework {

class DropdownMenuEx : public kelp::Behaviour {
    KELP_OBJECT(DropdownMenuEx, kelp::Behaviour)
public:
    using MenuEvent = kelp::Event<bool>;
    using DropdownEvent = kelp::Event<int>;

    // Keeps only `call` as a listener.
    void AddMenuListener(kelp::Callback<bool> call);
    void AddDropdownListener(kelp::Callback<int> call);
    // Item `index` on, every other off.
    void SelectToggle(int index);

    void ExpandMenu(bool expand);
    void MaskOnClick() { ExpandMenu(false); }
    void MenuOnClick();
    MenuEvent& menuOnClick() noexcept { return m_menuOnClick; }
    DropdownEvent& onClick() noexcept { return m_onClick; }
    bool expanded() const noexcept { return m_expand; }
    const std::vector<kelp::Ref<ToggleEx>>& items() const noexcept { return m_toggleex; }

    kelp::Ref<UI::UIPenetrateEvent> m_maskBtnEx;
    kelp::Ref<ButtonEx> m_menuBtnEx;
    kelp::Ref<TextEx> m_menuTxtEx;
    kelp::Ref<kelp::Quarl> m_arrowOpenGo;
    kelp::Ref<kelp::Quarl> m_arrowCloseGo;
    kelp::Ref<kelp::Quarl> m_toggles;
    bool m_expand = false;

protected:
    void Awake() override;

private:
    void OnItem(int index, bool on);
    MenuEvent m_menuOnClick;
    DropdownEvent m_onClick;
    std::vector<kelp::Ref<ToggleEx>> m_toggleex;
};

} // namespace Framework
