// EventListener<T>: a keyed event bus. Callbacks (with identity) of up to four arguments are
// subscribed under a key and raised newest first with the arguments of OnEvent. EventListener<> is the bus keyed by
// text. Each instantiation is a plain singleton; main thread only.
#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "singleton/Singleton.h"

namespace Framework::Event {

template <class T = std::string>
class EventListener : public Singleton::Singleton<EventListener<T>> {
public:
    // One subscription; `removed` tells a dispatch in progress to skip it.
    struct Entry {
        kelp::CallbackKey id;
        std::type_index signature;
        bool present;
        std::any callback;
        bool removed = false;
    };
    using EventList = std::vector<std::shared_ptr<Entry>>;

    // The key's list, created empty when absent.
    EventList& GetEventList(const T& key) { return m_dic[key]; }

    // Appends the callback unless an equal one is in the key's list.
    template <class... A>
    void AddEvent(const T& key, const kelp::Callback<A...>& action) {
        static_assert(sizeof...(A) <= 4, "events carry at most four arguments");
        EventList& list = GetEventList(key);
        if (find(list, action) != list.end()) return;
        list.push_back(std::make_shared<Entry>(Entry{action.key(), typeid(kelp::Callback<A...>), bool(action), action}));
    }

    // Removes the first equal callback; returns whether there was one.
    template <class... A>
    bool RemoveEvent(const T& key, const kelp::Callback<A...>& action) {
        EventList& list = GetEventList(key);
        auto it = find(list, action);
        if (it == list.end()) return false;
        (*it)->removed = true;
        list.erase(it);
        return true;
    }

    template <class... A>
    bool Contains(const T& key, const kelp::Callback<A...>& action) {
        EventList& list = GetEventList(key);
        return find(list, action) != list.end();
    }

    // Invokes the key's callbacks, newest first, with the arguments (their exact types choose
    // the signature). Absent entries are dropped; an entry of another signature throws
    // std::invalid_argument (an invalid cast) after the entries before it ran. Entries removed
    // meanwhile are skipped; entries added meanwhile wait for the next dispatch.
    template <class... A>
    void OnEvent(const T& key, A... args) {
        EventList snapshot = GetEventList(key);
        for (size_t i = snapshot.size(); i-- > 0;) {
            Entry& e = *snapshot[i];
            if (e.removed) continue;
            if (!e.present) {
                e.removed = true;
                std::erase(GetEventList(key), snapshot[i]);
                continue;
            }
            auto* callback = std::any_cast<kelp::Callback<A...>>(&e.callback);
            if (!callback) throw std::invalid_argument("EventListener.OnEvent: invalid cast: a callback under this key takes other arguments");
            (*callback)(args...);
        }
    }

    // Number of keys (empty lists included).
    size_t count() const { return m_dic.size(); }
    size_t Count() const { return m_dic.size(); }
    size_t Count(const T& key) { return GetEventList(key).size(); }

    // Empties the key's list; the key stays.
    void Clear(const T& key) { drop(GetEventList(key)); }
    void Clear() {
        for (auto& [key, list] : m_dic) drop(list);
        m_dic.clear();
    }

private:
    template <class... A>
    static typename EventList::iterator find(EventList& list, const kelp::Callback<A...>& action) {
        std::type_index signature = typeid(kelp::Callback<A...>);
        bool present = bool(action);
        for (auto it = list.begin(); it != list.end(); ++it) {
            const Entry& e = **it;
            // Equal keys of one signature; absent callbacks of any signature are alike.
            if (e.id == action.key() && (e.signature == signature || (!e.present && !present))) return it;
        }
        return list.end();
    }

    static void drop(EventList& list) {
        for (auto& e : list) e->removed = true;
        list.clear();
    }

    std::unordered_map<T, EventList> m_dic;
};

} // namespace Framework::Event
