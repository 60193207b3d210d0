// Launch: the entry component of the start scene. On creation it installs the configuration
// record and starts the shell's services; every frame it ticks them; when App.showGUI is set
// its GUI pass lays out the diagnostic overlay and draws it. Lives for the whole run.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "shell/AppInfo.h"
#include "shell/DiagnosticOverlay.h"

class Launch : public kelp::Behaviour {
    KELP_OBJECT(Launch, kelp::Behaviour)
public:
    // Text style of the overlay.
    struct FontStyle {
        int fontSize = 14;
        kelp::Color textColor{1, 1, 1, 1};
    };
    // What the overlay shows this GUI pass: a "LOG" button of buttonSize and the FPS label.
    struct Overlay {
        bool visible = false;
        float buttonSize = 160;
        std::string label;
    };

    const std::shared_ptr<Framework::AppInfo>& data() const { return m_data; }
    // The record the scene sets; takes effect at creation (set it inside a DeferAwakeScope).
    void setData(std::shared_ptr<Framework::AppInfo> v) { m_data = std::move(v); }
    const FontStyle& fontStyle() const { return m_fontStyle; }
    const Overlay& overlay() const { return m_overlay; }
    // What draws the overlay.
    const Framework::DiagnosticOverlay& view() const { return m_view; }

    // Green above 45 frames per second, else red.
    static kelp::Color FpsColor(float fps);
    // "FPS:" and the figure truncated to an integer.
    static std::string FpsLabel(float fps);
    // Lays out the overlay for a figure (the GUI pass does this with the log viewer's).
    void LayoutOverlay(float fps);
    // The overlay's "LOG" button: opens the in-game log viewer.
    void OnLogButton();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    std::shared_ptr<Framework::AppInfo> m_data = std::make_shared<Framework::AppInfo>();
    FontStyle m_fontStyle;
    Overlay m_overlay;
    Framework::DiagnosticOverlay m_view{[this] { OnLogButton(); }};
};
