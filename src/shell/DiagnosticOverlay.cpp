/*
 * Builds and updates a small canvas with a "LOG" button and a text label. Show creates the objects
 * through Build when there is no live root, then applies size, text and style; Hide only
 * deactivates the root, so the next Show reuses it. m_button and m_label are plain pointers into
 * the tree under m_root, so they may be used only after the root has been found alive or rebuilt.
 */
#include "shell/DiagnosticOverlay.h"

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace Framework {
namespace {

constexpr float kMargin = 10;

// A rectangle pinned to its parent's top-left corner.
kelp::RectTransform* topLeft(kelp::Quarl& q) {
    // With anchors and pivot at (0, 1), positions count from the top-left corner with y upward:
    // (10, -10) is 10 right and 10 down.
    kelp::RectTransform* rt = q.rectTransform();
    rt->setAnchorMin({0, 1});
    rt->setAnchorMax({0, 1});
    rt->setPivot({0, 1});
    return rt;
}

} // namespace

DiagnosticOverlay::DiagnosticOverlay(std::function<void()> onLogButton) : m_onLogButton(std::move(onLogButton)) {}

DiagnosticOverlay::~DiagnosticOverlay() {
    // The root may already have been destroyed elsewhere, so it is destroyed only while alive. The
    // button's listener captures this and must not outlive it.
    if (kelp::isAlive(m_root)) kelp::Destroy(m_root.get());
}

void DiagnosticOverlay::Build() {
    m_root = kelp::Quarl::CreateUI("DiagnosticOverlay");
    m_root->setDontDestroyOnLoad(true);
    auto* canvas = m_root->AddComponent<kelp::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);

    kelp::Ref<kelp::Quarl> button = kelp::Quarl::CreateUI("LOG", m_root->transform());
    m_button = topLeft(*button);
    m_button->setAnchoredPosition({kMargin, -kMargin});
    button->AddComponent<kelp::Image>()->setColor({0.15f, 0.15f, 0.15f, 0.85f});
    button->AddComponent<kelp::Button>()->onClick().AddListener(kelp::Callback<>(1, [this] { m_onLogButton(); }, this));
    kelp::Ref<kelp::Quarl> caption = kelp::Quarl::CreateUI("Text", button->transform());
    kelp::RectTransform* captionRect = caption->rectTransform();
    // Anchors at opposite corners with a zero size delta stretch the caption over the button, so
    // Show has to resize only the button.
    captionRect->setAnchorMin({0, 0});
    captionRect->setAnchorMax({1, 1});
    captionRect->setSizeDelta({0, 0});
    auto* text = caption->AddComponent<kelp::Text>();
    text->setText("LOG");
    text->setFontSize(32);
    text->setAlignment(kelp::TextAnchor::MiddleCenter);
    // Keeps the caption from taking the pointer, so a click on the text reaches the button's
    // image.
    text->setRaycastTarget(false);

    kelp::Ref<kelp::Quarl> label = kelp::Quarl::CreateUI("FPS", m_root->transform());
    topLeft(*label)->setSizeDelta({400, 60});
    m_label = label->AddComponent<kelp::Text>();
    m_label->setRaycastTarget(false);
    m_label->setAlignment(kelp::TextAnchor::UpperLeft);
}

void DiagnosticOverlay::Show(const std::string& label, kelp::Color color, int fontSize, float buttonSize) {
    if (!kelp::isAlive(m_root)) Build();
    m_root->SetActive(true);
    m_button->setSizeDelta({buttonSize, buttonSize});
    // Show is called on every visible GUI pass, so text, colour and size are set only when they
    // differ.
    if (m_label->text() != label) m_label->setText(label);
    if (!(m_label->color() == color)) m_label->setColor(color);
    if (m_label->fontSize() != fontSize) m_label->setFontSize(fontSize);
    // One margin right of the button: a 160 button spans x 10 to 170, and the label starts at 180.
    m_label->rectTransform()->setAnchoredPosition({2 * kMargin + buttonSize, -kMargin});
}

void DiagnosticOverlay::Hide() {
    if (kelp::isAlive(m_root)) m_root->SetActive(false);
}

} // namespace Framework
