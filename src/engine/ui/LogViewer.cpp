/*
 * Collects log lines from any thread into a bounded queue and shows the newest in a text panel.
 * The instance call makes the object, Awake registers the log callback and builds the hidden
 * panel, and Update copies new lines into the text while the panel is visible. Queue and version
 * counter live in the World's state under one mutex; the version tells refreshText whether lines
 * have arrived since it last ran.
 */
#include "engine/ui/LogViewer.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/core/World.h"

namespace kelp {
namespace {

// Lines arrive on any thread; the viewer reads them on the main thread.
struct Lines {
    std::mutex mutex;
    std::deque<std::string> lines;
    uint64_t version = 0;
};

// The viewer of the world and the lines it shows.
struct ViewerState {
    Lines lines;
    Ref<LogViewer> viewer;
};

ViewerState& viewerState() { return World::current().get<ViewerState>(); }
Lines& lines() { return viewerState().lines; }

// With the anchors on the parent's corners the offsets act as margins, so the upper one is
// negated: {12, 12} leaves 12 units free on each side.
void stretch(RectTransform* rt, Vector2 inset) {
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setOffsetMin(inset);
    rt->setOffsetMax(-inset);
}

} // namespace

LogViewer* LogViewer::instance() {
    Ref<LogViewer>& viewer = viewerState().viewer;
    if (isAlive(viewer) && isAlive(viewer->quarl())) return viewer.get();
    auto root = Quarl::CreateUI("LogViewer");
    root->setDontDestroyOnLoad(true);
    viewer = Ref<LogViewer>(root->AddComponent<LogViewer>());
    return viewer.get();
}

void LogViewer::Awake() {
    // Lines outlive the viewer: the world destroys its states after the scene.
    m_callbackId = Log::AddThreadedCallback([&l = lines()](const std::string& condition, const std::string&, LogType type) {
        std::lock_guard lock(l.mutex);
        l.lines.push_back(std::string(LogTypeName(type)) + ": " + condition);
        if (l.lines.size() > kMaxLines) l.lines.pop_front();
        // Counts arrivals, because the queue's size stops changing once it holds kMaxLines.
        ++l.version;
    });
    auto* canvas = quarl()->AddComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(30000);

    auto panel = Quarl::CreateUI("Panel", transform());
    stretch(panel->rectTransform(), {0, 0});
    panel->AddComponent<Image>()->setColor({0, 0, 0, 0.8f});
    panel->AddComponent<Button>()->onClick().AddListener(Callback<>::member(this, &LogViewer::Hide));
    auto text = Quarl::CreateUI("Text", panel->transform());
    stretch(text->rectTransform(), {12, 12});
    m_text = text->AddComponent<Text>();
    m_text->setFontSize(16);
    m_text->setColor({0.9f, 0.95f, 0.9f, 1});
    // Markup in a message is shown as written.
    m_text->setSupportRichText(false);
    m_text->setAlignment(TextAnchor::LowerLeft);
    m_panel = panel.get();
    m_panel->SetActive(false);
}

void LogViewer::Show() {
    if (!m_panel || !m_panel->alive()) return;
    m_panel->SetActive(true);
    refreshText();
}

void LogViewer::Hide() {
    if (m_panel && m_panel->alive()) m_panel->SetActive(false);
}

bool LogViewer::visible() const { return m_panel && m_panel->alive() && m_panel->activeSelf(); }

std::vector<std::string> LogViewer::recentLines() {
    Lines& l = lines();
    std::lock_guard lock(l.mutex);
    return {l.lines.begin(), l.lines.end()};
}

void LogViewer::refreshText() {
    std::string text;
    {
        Lines& l = lines();
        std::lock_guard lock(l.mutex);
        if (l.version == m_shownVersion) return;
        m_shownVersion = l.version;
        // As many of the newest lines as fit, the newest at the bottom.
        float lineHeight = static_cast<float>(m_text->fontSize()) * 1.25f;
        // At font size 16 a line takes 20 units, so a height of 696 gives 34.8, cut to 34. The
        // floor of 1 also keeps a negative height from being converted to an unsigned count.
        size_t fit = static_cast<size_t>(std::max(1.f, m_text->rectTransform()->rect().height / lineHeight));
        size_t first = l.lines.size() > fit ? l.lines.size() - fit : 0;
        for (size_t i = first; i < l.lines.size(); ++i) {
            text += l.lines[i];
            text += '\n';
        }
    }
    // Runs after the lock is released, so logging threads don't wait for it.
    m_text->setText(std::move(text));
}

void LogViewer::Update() {
    m_fpsTime += Time::unscaledDeltaTime();
    ++m_fpsFrames;
    if (m_fpsTime >= 1.0f) {
        // Divides by the time really elapsed, which can overshoot the second: 60 frames in 1.2 s
        // give 50. Until the first second has passed, fps stays 0.
        m_fps = static_cast<float>(m_fpsFrames) / m_fpsTime;
        m_fpsTime = 0;
        m_fpsFrames = 0;
    }
    if (visible()) refreshText();
}

void LogViewer::OnDestroy() {
    Log::RemoveThreadedCallback(m_callbackId);
    // Clears the slot only if it still holds this viewer, since instance may have put a new one
    // there.
    if (Ref<LogViewer>& viewer = viewerState().viewer; viewer.get() == this) viewer.reset();
}

} // namespace kelp
