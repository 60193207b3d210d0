/*
 * Turns a JSON script into validated actions and plays them back as input events, one frame per
 * Poll. Parsing checks the events up front, so playback deals only with well-formed actions sorted
 * by frame. Poll first hands out events that earlier actions left in m_scheduled, then lets fire
 * expand the actions now due: what belongs to the current frame goes straight to the output, the
 * rest waits in m_scheduled. Screenshot and expect actions produce no input; they collect in
 * m_steps until TakeSteps fetches them. Object paths are resolved during playback, so a missing
 * object is logged then and does not fail parsing.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"

namespace kelp {
namespace {

using json = nlohmann::json;
using K = InputEvent::Kind;

// Used by drag, pinch and drag2 when the event gives no "frames".
constexpr int kDefaultDragFrames = 10;

// A parse failure of one event; the message is completed with the origin and event number.
struct Bad {
    std::string what;
};

const std::vector<std::pair<std::string_view, InputTimeline::Type>> kTypes{
    {"tap", InputTimeline::Type::Tap},     {"press", InputTimeline::Type::Press},
    {"drag", InputTimeline::Type::Drag},   {"touch", InputTimeline::Type::Touch},
    {"key", InputTimeline::Type::Key},     {"text", InputTimeline::Type::Text},
    {"scroll", InputTimeline::Type::Scroll}, {"pinch", InputTimeline::Type::Pinch},
    {"drag2", InputTimeline::Type::Drag2},   {"screenshot", InputTimeline::Type::Screenshot},
    {"expect", InputTimeline::Type::Expect},
};

std::string typeNames() {
    std::string all;
    for (auto& [name, type] : kTypes) all += (all.empty() ? "" : ", ") + std::string(name);
    return all;
}

std::string requiredString(const json& e, const char* key) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_string() || it->get<std::string>().empty())
        throw Bad{std::string("needs \"") + key + "\" (a non-empty string)"};
    return it->get<std::string>();
}

// A missing key yields `fallback` without a range check. The upper limit keeps frame sums within
// int: an action at frame 1,000,000,000 lasting as many frames ends at 2,000,000,001, below the
// 32-bit maximum of 2,147,483,647.
int wholeNumber(const json& e, const char* key, int fallback, int least) {
    auto it = e.find(key);
    if (it == e.end()) return fallback;
    if (!it->is_number_integer() || it->get<long long>() < least || it->get<long long>() > 1'000'000'000)
        throw Bad{std::string("\"") + key + "\" must be a whole number of at least " + std::to_string(least)};
    return static_cast<int>(it->get<long long>());
}

Vector2 pair(const json& v, const char* key) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw Bad{std::string("\"") + key + "\" must be [x, y]"};
    return {v[0].get<float>(), v[1].get<float>()};
}

// A string becomes a path and an array a position. An empty string is refused because an empty
// path is how resolve recognises a plain position. The key must be present, so callers test for it
// first.
InputTimeline::Point point(const json& e, const char* key) {
    const json& v = e.at(key);
    InputTimeline::Point p;
    if (v.is_string()) {
        p.path = v.get<std::string>();
        if (p.path.empty()) throw Bad{std::string("\"") + key + "\" names no object"};
    } else if (v.is_array()) {
        p.position = pair(v, key);
    } else {
        throw Bad{std::string("\"") + key + "\" must be an object path or [x, y]"};
    }
    return p;
}

float distance(const json& e, const char* key) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_number() || it->get<double>() < 0 || it->get<double>() > 1e6)
        throw Bad{std::string("needs \"") + key + "\", a distance in pixels from 0 to 1000000"};
    return it->get<float>();
}

InputTimeline::Point requiredPoint(const json& e, const char* key) {
    if (!e.contains(key)) throw Bad{std::string("needs \"") + key + "\""};
    return point(e, key);
}

// Builds one action or throws Bad, whose text Parse completes with the event's index. Fields that
// the event's type does not use are not looked at and keep their defaults.
InputTimeline::Action parseAction(const json& e) {
    if (!e.is_object()) throw Bad{"is not an object"};
    InputTimeline::Action a;
    if (!e.contains("frame")) throw Bad{"needs \"frame\""};
    a.frame = wholeNumber(e, "frame", 0, 0);
    auto type = e.find("type");
    if (type == e.end() || !type->is_string()) throw Bad{"needs \"type\" (" + typeNames() + ")"};
    auto found = std::find_if(kTypes.begin(), kTypes.end(), [&](auto& t) { return t.first == type->get<std::string>(); });
    if (found == kTypes.end()) throw Bad{"unknown type \"" + type->get<std::string>() + "\" (known types: " + typeNames() + ")"};
    a.type = found->second;
    a.finger = wholeNumber(e, "finger", 0, 0);
    using T = InputTimeline::Type;
    switch (a.type) {
        case T::Tap:
        case T::Press:
            a.at = requiredPoint(e, "at");
            a.hasAt = true;
            a.frames = wholeNumber(e, "frames", 1, 1);
            // A tap may leave "frames" out and is then held for 1 frame; a press has to say how
            // long it lasts.
            if (a.type == T::Press && !e.contains("frames")) throw Bad{"needs \"frames\""};
            break;
        case T::Drag:
            a.at = requiredPoint(e, "from");
            a.hasAt = true;
            // The two sides are equal when both keys are given or neither is, so exactly one
            // passes.
            if (e.contains("to") == e.contains("by")) throw Bad{"needs either \"to\" or \"by\""};
            if (e.contains("to")) {
                a.to = point(e, "to");
                a.hasTo = true;
            } else {
                a.by = pair(e.at("by"), "by");
            }
            a.frames = wholeNumber(e, "frames", kDefaultDragFrames, 1);
            break;
        case T::Touch: {
            auto phase = e.find("phase");
            if (phase == e.end() || !phase->is_string() || !TouchPhaseFromName(phase->get<std::string>(), a.phase))
                throw Bad{"needs \"phase\" (Began, Moved, Stationary, Ended, Canceled)"};
            // Only Began and Moved must give a position. For the other phases hasAt stays false
            // and fire falls back on the finger's last recorded position.
            if (e.contains("at")) {
                a.at = point(e, "at");
                a.hasAt = true;
            } else if (a.phase == TouchPhase::Began || a.phase == TouchPhase::Moved) {
                throw Bad{"needs \"at\""};
            }
            break;
        }
        case T::Key: {
            auto key = e.find("key");
            if (key == e.end() || !key->is_string()) throw Bad{"needs \"key\" (one of " + KeyCodeNames() + ")"};
            // KeyCodeFromName accepts "None", which is no key to press, so it is rejected
            // separately.
            if (!KeyCodeFromName(key->get<std::string>(), a.key) || a.key == KeyCode::None)
                throw Bad{"unknown key \"" + key->get<std::string>() + "\" (known keys: " + KeyCodeNames() + ")"};
            a.frames = wholeNumber(e, "frames", 1, 1);
            break;
        }
        case T::Text: {
            auto text = e.find("text");
            if (text == e.end() || !text->is_string()) throw Bad{"needs \"text\""};
            a.text = text->get<std::string>();
            break;
        }
        case T::Pinch:
            a.at = requiredPoint(e, "at");
            a.hasAt = true;
            a.startDistance = distance(e, "startDistance");
            a.endDistance = distance(e, "endDistance");
            a.frames = wholeNumber(e, "frames", kDefaultDragFrames, 1);
            break;
        case T::Drag2: {
            auto from = e.find("from");
            if (from == e.end() || !from->is_array() || from->size() != 2)
                throw Bad{"needs \"from\", the two fingers' start points"};
            // Each start point is wrapped in an object of its own so that point() can parse it,
            // path or position, and report errors under the name "from".
            json first{{"from", (*from)[0]}}, second{{"from", (*from)[1]}};
            a.at = point(first, "from");
            a.at2 = point(second, "from");
            a.hasAt = true;
            if (!e.contains("by")) throw Bad{"needs \"by\""};
            a.by = pair(e.at("by"), "by");
            a.frames = wholeNumber(e, "frames", kDefaultDragFrames, 1);
            break;
        }
        case T::Scroll:
            a.at = requiredPoint(e, "at");
            a.hasAt = true;
            if (!e.contains("delta")) throw Bad{"needs \"delta\""};
            a.delta = pair(e.at("delta"), "delta");
            break;
        case T::Screenshot:
            a.text = requiredString(e, "file");
            break;
        case T::Expect:
            // A log check stands alone, while text and active checks need an object to read from.
            // hasText keeps an expected empty text apart from no text check, and active stays at
            // -1 when it is not checked.
            if (e.contains("log")) a.log = requiredString(e, "log");
            if (e.contains("text") || e.contains("active")) a.object = requiredString(e, "object");
            if (auto t = e.find("text"); t != e.end()) {
                if (!t->is_string()) throw Bad{"\"text\" must be a string"};
                a.text = t->get<std::string>();
                a.hasText = true;
            }
            if (auto act = e.find("active"); act != e.end()) {
                if (!act->is_boolean()) throw Bad{"\"active\" must be true or false"};
                a.active = act->get<bool>() ? 1 : 0;
            }
            if (!a.hasText && a.active < 0 && a.log.empty())
                throw Bad{"needs \"text\" or \"active\" (with \"object\"), or \"log\""};
            break;
    }
    return a;
}

} // namespace

std::shared_ptr<InputTimeline> InputTimeline::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "input timeline " + path + ": cannot be read";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error, "input timeline " + path);
}

// Accepts a bare array or an object holding it under "events". The first faulty event ends parsing
// with no timeline; its index in the message counts from 0. An empty array is valid and gives a
// timeline that is finished from the start.
std::shared_ptr<InputTimeline> InputTimeline::Parse(std::string_view text, std::string& error, std::string_view origin) {
    std::string why;
    json doc = ParseJsonText(text, why);
    if (doc.is_discarded()) {
        error = std::string(origin) + ": not valid JSON: " + why;
        return nullptr;
    }
    const json* list = &doc;
    if (doc.is_object()) {
        auto it = doc.find("events");
        list = it == doc.end() ? nullptr : &*it;
    }
    if (!list || !list->is_array()) {
        error = std::string(origin) + ": expected an array of events or an object with \"events\"";
        return nullptr;
    }
    std::vector<Action> actions;
    for (size_t i = 0; i < list->size(); ++i) {
        try {
            actions.push_back(parseAction((*list)[i]));
        } catch (const Bad& bad) {
            error = std::string(origin) + ": event " + std::to_string(i) + " " + bad.what;
            return nullptr;
        } catch (const json::exception& ex) {
            error = std::string(origin) + ": event " + std::to_string(i) + ": " + ex.what();
            return nullptr;
        }
    }
    // Poll looks only at the next action, so one out of order would hold back those behind it. The
    // sort has to be stable to keep file order within a frame.
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.frame < b.frame; });
    // The constructor is private, which rules out std::make_shared here.
    return std::shared_ptr<InputTimeline>(new InputTimeline(std::move(actions)));
}

// Gives the screen position of a point at the time of the call, so an object that moves is found
// where it is now. On failure it logs the error and returns false, and fire then drops the whole
// action.
bool InputTimeline::resolve(const Point& p, Vector2& out) const {
    if (p.path.empty()) {
        out = p.position;
        return true;
    }
    std::string error;
    if (Input::ScreenCenterOf(p.path, out, error)) {
        warnIfMissed(p, out);
        return true;
    }
    Log::Error("Input timeline: frame " + std::to_string(m_frame) + ": " + error);
    return false;
}

// Only warns: the event is still played at the position found.
void InputTimeline::warnIfMissed(const Point& p, Vector2 at) const {
    std::string miss = Input::MissOf(p.path, at);
    if (miss.empty()) return;
    Log::Warning("Input timeline: frame " + std::to_string(m_frame) + ": \"" + p.path + "\" is at (" +
                 std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + "), " + miss);
}

// Emits or stores one event. Positions are recorded when an event is scheduled, so once a stroke
// is laid out, m_fingerAt already holds its end point. Cancels leave the record alone.
void InputTimeline::schedule(int frame, InputEvent e, std::vector<InputEvent>& out) {
    if (e.kind == K::TouchDown || e.kind == K::TouchMove || e.kind == K::TouchUp)
        m_fingerAt[e.finger] = e.position;
    // Poll has already emptied this frame's slot when actions fire, so a current event put into
    // m_scheduled would never be played and finished() would stay false.
    if (frame <= m_frame) out.push_back(std::move(e));
    else m_scheduled.emplace(frame, std::move(e));
}

// For example, x from 100 to 200 over 4 frames, fired on frame 10: down at 100 on frame 10, moves
// to 125, 150, 175 and 200 on frames 11 to 14, up at 200 on frame 15. `frames` must be at least 1,
// as it is the divisor; parseAction sees to that.
void InputTimeline::stroke(int finger, Vector2 from, Vector2 to, int frames, std::vector<InputEvent>& out) {
    const int f = m_frame;
    schedule(f, InputEvent::Touch(K::TouchDown, finger, from), out);
    for (int i = 1; i <= frames; ++i)
        schedule(f + i, InputEvent::Touch(K::TouchMove, finger, Vector2::Lerp(from, to, float(i) / float(frames))), out);
    schedule(f + frames + 1, InputEvent::Touch(K::TouchUp, finger, to), out);
}

void InputTimeline::fire(const Action& a, std::vector<InputEvent>& out) {
    Vector2 at;
    // Resolving comes before any scheduling, so a failed lookup leaves no finger down. The action
    // is not tried again, since Poll has already stepped past it.
    if (a.hasAt && !resolve(a.at, at)) return;
    const int f = m_frame;
    switch (a.type) {
        case Type::Tap:
        case Type::Press:
            schedule(f, InputEvent::Touch(K::TouchDown, a.finger, at), out);
            schedule(f + a.frames, InputEvent::Touch(K::TouchUp, a.finger, at), out);
            break;
        case Type::Drag: {
            Vector2 to = at + a.by;
            // With "to", the sum above is only a placeholder that resolve overwrites.
            if (a.hasTo && !resolve(a.to, to)) return;
            stroke(a.finger, at, to, a.frames, out);
            break;
        }
        case Type::Pinch: {
            // The fingers lie on a horizontal line through the centre.
            const Vector2 start{a.startDistance / 2, 0}, end{a.endDistance / 2, 0};
            // Each finger covers half the distance. With the centre at x 400 and distances 200 to
            // 100, `finger` goes from 300 to 350 and `finger + 1` from 500 to 450, so the next
            // finger number must be free as well.
            stroke(a.finger, at - start, at - end, a.frames, out);
            stroke(a.finger + 1, at + start, at + end, a.frames, out);
            break;
        }
        case Type::Drag2: {
            Vector2 at2;
            // Both start points must resolve before the first stroke is laid out; otherwise one
            // finger would drag alone.
            if (!resolve(a.at2, at2)) return;
            stroke(a.finger, at, at + a.by, a.frames, out);
            stroke(a.finger + 1, at2, at2 + a.by, a.frames, out);
            break;
        }
        case Type::Touch: {
            if (!a.hasAt) {
                // A finger with no recorded position gets a default Vector2.
                auto it = m_fingerAt.find(a.finger);
                at = it == m_fingerAt.end() ? Vector2{} : it->second;
            }
            switch (a.phase) {
                case TouchPhase::Began: schedule(f, InputEvent::Touch(K::TouchDown, a.finger, at), out); break;
                case TouchPhase::Moved: schedule(f, InputEvent::Touch(K::TouchMove, a.finger, at), out); break;
                case TouchPhase::Stationary: break;
                case TouchPhase::Ended: schedule(f, InputEvent::Touch(K::TouchUp, a.finger, at), out); break;
                case TouchPhase::Canceled: schedule(f, InputEvent::Touch(K::TouchCancel, a.finger, at), out); break;
            }
            break;
        }
        case Type::Key:
            schedule(f, InputEvent::Key(K::KeyDown, a.key), out);
            schedule(f + a.frames, InputEvent::Key(K::KeyUp, a.key), out);
            break;
        case Type::Text:
            schedule(f, InputEvent::Typed(a.text), out);
            break;
        case Type::Scroll: {
            InputEvent e = InputEvent::Mouse(K::MouseScroll, 0, at);
            e.scroll = a.delta;
            schedule(f, std::move(e), out);
            break;
        }
        case Type::Screenshot:
        case Type::Expect:
            // Steps are copied, so they stay valid for the runner independently of m_actions.
            m_steps.push_back(a);
            break;
    }
}

// Leaves m_steps empty, so each step is handed over once.
std::vector<InputTimeline::Action> InputTimeline::TakeSteps() { return std::exchange(m_steps, {}); }

// Actions before m_next have fired, so an expectation that came due is not reported here even if
// TakeSteps has not fetched it yet.
std::vector<InputTimeline::Action> InputTimeline::UnreachedExpectations() const {
    std::vector<Action> out;
    for (size_t i = m_next; i < m_actions.size(); ++i)
        if (m_actions[i].type == Type::Expect) out.push_back(m_actions[i]);
    return out;
}

// Stored events go out before new actions fire. With taps of the same finger on frames 5 and 6,
// the first tap's up on frame 6 therefore precedes the second tap's down. Events stored for the
// same frame keep the order in which they were scheduled.
void InputTimeline::Poll(std::vector<InputEvent>& out) {
    auto due = m_scheduled.equal_range(m_frame);
    for (auto it = due.first; it != due.second; ++it) out.push_back(std::move(it->second));
    // The stored events have been moved from, and finished() waits for this map to be empty.
    m_scheduled.erase(due.first, due.second);
    while (m_next < m_actions.size() && m_actions[m_next].frame <= m_frame) fire(m_actions[m_next++], out);
    // Advances last, because fire, schedule and the log messages read m_frame as the frame being
    // played.
    ++m_frame;
}

} // namespace kelp
