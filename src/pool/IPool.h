// IPool: what the pool registry knows of a typed pool: its name, element type, size, and how to
// make it anew or empty it.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

namespace Framework::Pool {

class IPool {
public:
    virtual ~IPool() = default;
    virtual std::string name() const = 0;
    virtual const std::type_info& poolType() const = 0;
    virtual int32_t Count() const = 0;
    virtual void Create(int32_t capacity) = 0;
    virtual void Clear() = 0;
};

} // namespace Framework::Pool
