// LogViewer: the in-game log viewer. Keeps the latest log lines (from any thread) and, when
// shown, draws them on an overlay canvas above every other; a click on it closes it. It also
// measures the frame rate the diagnostic overlay shows.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace kelp {

class Text;

class LogViewer : public Behaviour {
    KELP_OBJECT(LogViewer, Behaviour)
public:
    // How many lines are kept; older ones are dropped.
    static constexpr size_t kMaxLines = 200;

    // The viewer of the running scene, made (hidden, kept across scene changes) on first use.
    static LogViewer* instance();

    void Show();
    void Hide();
    bool visible() const;

    // Frames per second over the last full second of real time.
    float fps() const noexcept { return m_fps; }
    // The kept lines, oldest first ("Type: message").
    static std::vector<std::string> recentLines();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void refreshText();
    int m_callbackId = 0;
    Quarl* m_panel = nullptr;
    Text* m_text = nullptr;
    uint64_t m_shownVersion = 0;
    float m_fps = 0;
    float m_fpsTime = 0;
    int m_fpsFrames = 0;
};

} // namespace kelp
