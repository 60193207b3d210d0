/*
 * Decides whether a component may receive events and turns a handler's exception into a log line,
 * for the dispatch templates in the header.
 */
#include "engine/ui/events/ExecuteEvents.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

namespace kelp::ExecuteEvents {

bool ShouldSendToComponent(const Component* c) {
    if (!isAlive(c)) return false;
    if (auto* b = as<const Behaviour>(c)) return b->isActiveAndEnabled();
    return true;
}

void LogHandlerError(const Component* c) {
    std::string what = "unknown error";
    try {
        // Rethrows the exception being handled to learn its type, so call this only inside a catch
        // block; otherwise the program terminates.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Exception(std::string("UI event handler of ") + c->className() + " on \"" + c->name() + "\" failed: " + what);
}

} // namespace kelp::ExecuteEvents
