// ExecuteEvents: sends a UI event to the handlers of one object, or to the first object up its
// parents that has one. A handler counts when its component is alive and, for a behaviour,
// active and enabled. An exception from a handler is logged and the others still run.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventHandlers.h"

namespace kelp::ExecuteEvents {

template <class H>
using EventFunction = void (*)(H*, EventData&);

// True when the component may receive events.
bool ShouldSendToComponent(const Component* c);
// Logs a handler's exception with its component named (the current exception).
void LogHandlerError(const Component* c);

template <class H>
std::vector<Ref<Component>> Handlers(Quarl* target) {
    std::vector<Ref<Component>> out;
    if (!isAlive(target)) return out;
    for (auto& c : target->components())
        if (ShouldSendToComponent(c.get()) && dynamic_cast<H*>(c.get())) out.push_back(c);
    return out;
}

template <class H>
bool CanHandleEvent(Quarl* target) {
    if (!isAlive(target)) return false;
    for (auto& c : target->components())
        if (ShouldSendToComponent(c.get()) && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// Calls `fn` on every handler of kind H on `target`; true when it had any.
template <class H>
bool Execute(Quarl* target, EventData& data, EventFunction<H> fn = &H::Dispatch) {
    auto handlers = Handlers<H>(target);
    for (auto& c : handlers) {
        if (!ShouldSendToComponent(c.get())) continue;
        try {
            fn(dynamic_cast<H*>(c.get()), data);
        } catch (...) {
            LogHandlerError(c.get());
        }
    }
    return !handlers.empty();
}

// The first object from `root` up its parents with a handler of kind H; none when there is none.
template <class H>
Quarl* GetEventHandler(Quarl* root) {
    for (Quarl* q = root; isAlive(q);) {
        if (CanHandleEvent<H>(q)) return q;
        Transform* parent = q->transform() ? q->transform()->parent() : nullptr;
        q = parent ? parent->quarl() : nullptr;
    }
    return nullptr;
}

// Executes on the first object from `root` up its parents that handles H; returns that object.
template <class H>
Quarl* ExecuteHierarchy(Quarl* root, EventData& data, EventFunction<H> fn = &H::Dispatch) {
    Quarl* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, data, fn);
    return target;
}

} // namespace kelp::ExecuteEvents
