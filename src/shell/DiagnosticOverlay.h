// DiagnosticOverlay: draws what Launch lays out for its GUI pass: the FPS label in its colour
// and the "LOG" button, on an overlay canvas just below the log viewer's. Owns that canvas
// object (made on first show, kept across scene changes, destroyed with the overlay).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kelp {
class Quarl;
class RectTransform;
class Text;
} // namespace kelp

namespace Framework {

class DiagnosticOverlay {
public:
    // Sorting order of the overlay's canvas (the log viewer draws at 30000, over it).
    static constexpr int kSortingOrder = 29999;

    explicit DiagnosticOverlay(std::function<void()> onLogButton);
    ~DiagnosticOverlay();
    DiagnosticOverlay(const DiagnosticOverlay&) = delete;
    DiagnosticOverlay& operator=(const DiagnosticOverlay&) = delete;

    // Shows the label in `color` at `fontSize` beside a square "LOG" button of `buttonSize`
    // pixels in the top-left corner.
    void Show(const std::string& label, kelp::Color color, int fontSize, float buttonSize);
    void Hide();

    // The canvas object, or none before the first show.
    kelp::Quarl* root() const noexcept { return m_root.get(); }

private:
    void Build();

    std::function<void()> m_onLogButton;
    kelp::Ref<kelp::Quarl> m_root;
    kelp::Text* m_label = nullptr;
    kelp::RectTransform* m_button = nullptr;
};

} // namespace Framework
