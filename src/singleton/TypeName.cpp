#include "singleton/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Framework::Singleton {

std::string DemangledClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    // Drop the namespaces of the outer class, keep template arguments as written.
    size_t end = name.find('<');
    size_t cut = name.rfind("::", end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace Framework::Singleton
