/*
 * Awake wires the header, the mask and the toggles; after that, opening and closing go through
 * ExpandMenu, which keeps m_expand and the shown objects in step. Choices arrive in OnItem as
 * toggle value changes, also those made by SelectToggle. Closing by mask or item raises no menu
 * event.
 */
#include "widgets/DropdownMenuEx.h"

namespace Framework {

void DropdownMenuEx::Awake() {
    ExpandMenu(m_expand);
    if (kelp::isAlive(m_maskBtnEx))
        m_maskBtnEx->onClick().AddListener(kelp::Callback<>::member(this, &DropdownMenuEx::MaskOnClick));
    if (kelp::isAlive(m_menuBtnEx))
        m_menuBtnEx->onClick().AddListener(kelp::Callback<>::member(this, &DropdownMenuEx::MenuOnClick));
    m_toggleex.clear();
    if (!kelp::isAlive(m_toggles)) return;
    for (ToggleEx* t : m_toggles->GetComponentsInChildren<ToggleEx>(true)) m_toggleex.emplace_back(t);
    for (size_t i = 0; i < m_toggleex.size(); ++i) {
        ToggleEx* t = m_toggleex[i].get();
        // Clears first, then lets the toggle put its decoration listener back; the index listener
        // must come after the clear.
        t->onValueChanged().RemoveAllListeners();
        t->OnAddListener();
        const int index = static_cast<int>(i);
        // The index is captured by value and matches the toggle's place in m_toggleex, where
        // OnItem looks it up.
        t->onValueChanged().AddListener({kelp::CallbackKey::fromId(this, i), [this, index](bool on) { OnItem(index, on); }});
    }
}

void DropdownMenuEx::ExpandMenu(bool expand) {
    m_expand = expand;
    if (kelp::isAlive(m_maskBtnEx)) m_maskBtnEx->quarl()->SetActive(expand);
    if (kelp::isAlive(m_toggles)) m_toggles->SetActive(expand);
    if (kelp::isAlive(m_arrowOpenGo)) m_arrowOpenGo->SetActive(expand);
    if (kelp::isAlive(m_arrowCloseGo)) m_arrowCloseGo->SetActive(!expand);
}

void DropdownMenuEx::MenuOnClick() {
    ExpandMenu(!m_expand);
    m_menuOnClick.Invoke(m_expand);
}

void DropdownMenuEx::OnItem(int index, bool on) {
    // Moving from one item to another changes two toggles; only the one going on counts as the
    // choice.
    if (!on) return;
    ExpandMenu(false);
    if (kelp::isAlive(m_menuTxtEx) && kelp::isAlive(m_toggleex[index])) {
        auto texts = m_toggleex[index]->quarl()->GetComponentsInChildren<TextEx>(true);
        if (!texts.empty()) {
            // Refreshed before the read, so that the caption gets the current text.
            texts.front()->RefreshText();
            m_menuTxtEx->setText(texts.front()->text());
        }
    }
    m_onClick.Invoke(index);
}

void DropdownMenuEx::AddMenuListener(kelp::Callback<bool> call) {
    m_menuOnClick.RemoveAllListeners();
    m_menuOnClick.AddListener(std::move(call));
}

void DropdownMenuEx::AddDropdownListener(kelp::Callback<int> call) {
    m_onClick.RemoveAllListeners();
    m_onClick.AddListener(std::move(call));
}

void DropdownMenuEx::SelectToggle(int index) {
    // An index outside the list, such as -1, sets every living item off.
    for (size_t i = 0; i < m_toggleex.size(); ++i)
        if (kelp::isAlive(m_toggleex[i])) m_toggleex[i]->setIsOn(static_cast<int>(i) == index);
}

} // namespace Framework
