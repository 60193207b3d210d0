// TypeName<T>(): the class name a singleton reports, without namespaces: the engine's runtime
// type name for engine objects, else the demangled C++ name.
#pragma once

#include <string>
#include <typeinfo>

namespace Framework::Singleton {

std::string DemangledClassName(const std::type_info& type);

template <class T>
std::string TypeName() {
    if constexpr (requires { T::staticType().name; }) return T::staticType().name;
    else return DemangledClassName(typeid(T));
}

} // namespace Framework::Singleton
