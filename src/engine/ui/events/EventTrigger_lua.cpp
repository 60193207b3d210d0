// Script binding of EventTrigger (Engine.EventTrigger) and Engine.EventTriggerType. A listener
// gets the event as a table: {kind, used} and, for pointer events, position, delta, pressPosition,
// scrollDelta, pointerId, button, clickCount, dragging.
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEvent.h"

namespace kelp::lua {
namespace {

// Pairs the event with its kind, which the listener's EventData argument does not show. The
// pointer is borrowed, for use only during the call that delivers the event.
struct TriggerData {
    EventTriggerType kind;
    const EventData* data;
};

} // namespace

template <>
struct Convert<TriggerData> {
    static std::string name() { return "table"; }
    static void push(lua_State* L, const TriggerData& d) {
        // Reserves room for ten named fields: kind and used, plus the eight pointer fields below.
        lua_createtable(L, 0, 10);
        // Pushing the value leaves the table at index -2; lua_setfield then pops the value, so the
        // table is on top again for the next field.
        auto set = [L](const char* key, auto value) {
            Convert<decltype(value)>::push(L, value);
            lua_setfield(L, -2, key);
        };
        set("kind", d.kind);
        set("used", d.data->used());
        // The test is on the event's actual type, not on kind. For other events these fields stay
        // unset and read as nil in the script.
        if (auto* p = dynamic_cast<const PointerEvent*>(d.data)) {
            set("position", p->position);
            set("delta", p->delta);
            set("pressPosition", p->pressPosition);
            set("scrollDelta", p->scrollDelta);
            set("pointerId", p->pointerId);
            set("button", p->button);
            set("clickCount", p->clickCount);
            set("dragging", p->dragging);
        }
    }
};

// The callback carries the function's key, which removeListener uses to find it again. The lambda
// holds its own copy of fn and the kind.
Callback<EventData&> TriggerListener(EventTriggerType kind, const LuaFunction& fn) {
    if (!fn.hasValue()) throw std::invalid_argument("a listener function is required");
    return Callback<EventData&>(fn.key(), [fn, kind](EventData& e) { fn.call(TriggerData{kind, &e}); });
}

namespace {

void addListener(EventTrigger& t, Named<EventTriggerType> kind, LuaFunction fn) { t.Add(kind.value, TriggerListener(kind.value, fn)); }

// Drops that function from the entries of the kind; entries left empty go too.
void removeListener(EventTrigger& t, Named<EventTriggerType> kind, LuaFunction fn) {
    auto& entries = t.triggers();
    // Built with an empty function because it serves only to match by key and is not called.
    const EventTrigger::TriggerEvent::CallbackType key(fn.key(), {});
    // Going backwards, an erase shifts only entries already visited: erasing index 2 leaves 0 and
    // 1 in place. An entry that was empty beforehand stays unless RemoveListener reports a
    // removal.
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].eventID == kind.value && entries[i].callback.RemoveListener(key) && entries[i].callback.empty())
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
}

// Counts entries, not listeners: one entry holding two callbacks adds 1.
int count(EventTrigger& t, Named<EventTriggerType> kind) {
    int n = 0;
    for (const auto& e : t.triggers()) n += e.eventID == kind.value;
    return n;
}

} // namespace

// The methods work on the component's one list, so RemoveAll and Count also cover entries added
// from C++.
void BindEventTrigger(State& state) {
    Class<EventTrigger>(state, "Engine.EventTrigger", "Calls its listeners for every UI event kind they asked for.")
        .method<&addListener>("AddListener", "AddListener(kind, fn): calls fn(event table) for events of that Engine.EventTriggerType (name or number).")
        .method<&removeListener>("RemoveListener", "RemoveListener(kind, fn): removes fn from the events of that kind.")
        .method<[](EventTrigger& t, Named<EventTriggerType> kind) { t.RemoveAll(kind.value); }>(
            "RemoveAll", "RemoveAll(kind): removes every listener of that kind.")
        .method<&count>("Count", "Count(kind): number of entries of that kind.");
    bindNamedEnum<EventTriggerType>(state, "Engine.EventTriggerType", "UI event kinds an EventTrigger listens to.");
}

} // namespace kelp::lua
