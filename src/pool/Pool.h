// Pool<T>: a first-in first-out queue of recycled T records, kept in a ring that grows by
// doubling. Owns the queued records; Get hands the oldest out (or a new T) and Release takes
// one back once. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "pool/IPool.h"
#include "singleton/TypeName.h"

namespace Framework::Pool {

template <class T>
class Pool : public IPool {
public:
    std::string name() const override { return Singleton::TypeName<T>(); }
    const std::type_info& poolType() const override { return typeid(T); }
    int32_t Count() const override { return static_cast<int32_t>(m_count); }
    size_t capacity() const noexcept { return m_ring.size(); }

    // A new, empty queue with room for `capacity` records.
    void Create(int32_t capacity) override {
        m_ring.assign(capacity > 0 ? static_cast<size_t>(capacity) : 0, nullptr);
        m_head = m_count = 0;
    }

    // The oldest queued record, or a new T.
    std::shared_ptr<T> Get() {
        if (m_count == 0) return std::make_shared<T>();
        std::shared_ptr<T> t = std::move(m_ring[m_head]);
        m_head = (m_head + 1) % m_ring.size();
        --m_count;
        return t;
    }

    // Queues `t` unless it is none or already queued.
    void Release(std::shared_ptr<T> t) {
        if (!t || Contains(t.get())) return;
        if (m_count == m_ring.size()) Grow();
        m_ring[(m_head + m_count) % m_ring.size()] = std::move(t);
        ++m_count;
    }

    // The queued records, oldest first.
    std::vector<std::shared_ptr<T>> ToArray() const {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(m_count);
        for (size_t i = 0; i < m_count; ++i) out.push_back(m_ring[(m_head + i) % m_ring.size()]);
        return out;
    }

    void Clear() override {
        for (auto& slot : m_ring) slot.reset();
        m_head = m_count = 0;
    }

private:
    bool Contains(const T* t) const {
        for (size_t i = 0; i < m_count; ++i)
            if (m_ring[(m_head + i) % m_ring.size()].get() == t) return true;
        return false;
    }
    void Grow() {
        std::vector<std::shared_ptr<T>> bigger(m_ring.empty() ? 4 : m_ring.size() * 2);
        for (size_t i = 0; i < m_count; ++i) bigger[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
        m_ring = std::move(bigger);
        m_head = 0;
    }

    std::vector<std::shared_ptr<T>> m_ring;
    size_t m_head = 0;
    size_t m_count = 0;
};

} // namespace Framework::Pool
